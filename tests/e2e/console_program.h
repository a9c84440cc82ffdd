#pragma once
// One run of the real vsflipcmd.exe, started as a script would start it:
// its standard output and error each read through a pipe.

#include <windows.h>

#include <optional>
#include <string>

namespace vsflip::e2e {

struct ConsoleProgramRun {
  std::optional<DWORD> exitCode;  // nothing: it could not be started, or still ran at the bound
  std::string out;
  std::string err;
};

/// Runs vsflipcmd.exe from the build folder with `arguments` after its name,
/// and waits for it to end; one still running at the bound is ended.
ConsoleProgramRun RunConsoleProgram(const std::string& arguments);

/// Runs `line` as `cmd /c` runs it, in the build folder, so that a line
/// naming vsflipcmd.exe runs the one built; the exit code is cmd's.
ConsoleProgramRun RunCmdLine(const std::string& line);

}  // namespace vsflip::e2e
