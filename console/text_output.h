#pragma once
// vsflipcmd's output for people: English, one line per part, in UTF-8.

#include <string>

#include "console/commands.h"
#include "console/utf8_text.h"

namespace vsflip::console {

/// The program's name and version, the usage's first line, and the syntax,
/// commands, options, exit codes and examples, every line within 79 columns.
std::string UsageText();

/// The one line of a usage error: what was wrong, and how to get the usage.
std::string UsageErrorText(const std::string& error);

/// `vsflipcmd <version>` on one line.
std::string VersionText();

std::string StatusText(const PartsReading& reading, const AnsiToUtf8& toUtf8);

/// One line when on the standard; otherwise a line and one line per part
/// that is not, short enough for a remediation's 2,048-character report.
/// `detect`: the one line when on the standard, nothing otherwise.
std::string TestText(const TestReport& report, bool detect, const AnsiToUtf8& toUtf8);

/// A refused switch gives only its one line.
std::string SetText(const SetReport& report, const AnsiToUtf8& toUtf8);

/// The one line of a refused or impossible switch; empty for a switch made
/// or found unneeded, partial ones included.
std::string SetError(const SetReport& report);

}  // namespace vsflip::console
