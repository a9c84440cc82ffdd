#pragma once
// vsflipcmd's output for people: English, one line per part, in UTF-8.

#include <string>

#include "console/ansi_to_utf8.h"
#include "console/set_command.h"
#include "console/status_command.h"

namespace vsflip::console {

/// The commands, options and exit codes.
std::string UsageText();

std::string StatusText(const StatusReport& report, const AnsiToUtf8& toUtf8);

/// A refused switch gives only AccessRefusedText().
std::string SetText(const SetReport& report, const AnsiToUtf8& toUtf8);

/// How a setting is named in both outputs: its key under HKLM and its value.
std::string SettingName(std::size_t row);

}  // namespace vsflip::console
