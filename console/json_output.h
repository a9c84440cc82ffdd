#pragma once
// vsflipcmd's output for scripts (PowerShell's ConvertFrom-Json and the
// like): the same facts as the text, as one UTF-8 JSON document. Every run
// with --json writes exactly one, a usage error's included, and each one
// names the program's version.

#include <string>

#include "console/commands.h"
#include "console/exit_code.h"
#include "console/utf8_text.h"

namespace vsflip::console {

std::string StatusJson(const PartsReading& reading, const AnsiToUtf8& toUtf8);
std::string TestJson(const TestReport& report, bool detect, const AnsiToUtf8& toUtf8);
std::string SetJson(const SetReport& report, bool msiExitCodes, const AnsiToUtf8& toUtf8);
std::string HelpJson();
std::string VersionJson();
/// A run that ended before its command's report: `command` null for a usage error.
std::string ErrorJson(const char* command, const std::string& error, ExitCode exit);

}  // namespace vsflip::console
