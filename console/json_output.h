#pragma once
// vsflipcmd's output for scripts (PowerShell's ConvertFrom-Json and the
// like): the same facts as the text, as one UTF-8 JSON document.

#include <string>

#include "console/ansi_to_utf8.h"
#include "console/set_command.h"
#include "console/status_command.h"

namespace vsflip::console {

std::string StatusJson(const StatusReport& report, const AnsiToUtf8& toUtf8);
std::string SetJson(const SetReport& report, const AnsiToUtf8& toUtf8);

}  // namespace vsflip::console
