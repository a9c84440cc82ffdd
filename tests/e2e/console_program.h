#pragma once
// One run of the real vsflipcmd.exe, started as a script would start it:
// its standard output and error each read through a pipe.

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace vsflip::e2e {

struct ConsoleProgramRun {
  std::optional<DWORD> exitCode;  // nothing: it could not be started, or still ran at the bound
  DWORD startError = 0;           // CreateProcess's error when it could not be started
  std::string out;
  std::string err;
};

/// Runs vsflipcmd.exe from the build folder with `arguments` after its name,
/// in a console of its own, and waits for it to end; one still running at
/// the bound (`bound`, or kBound when zero) is ended. `whileRunning`, when
/// given, is called with its process ID once it has started.
ConsoleProgramRun RunConsoleProgram(const std::string& arguments,
                                    const std::function<void(DWORD processId)>& whileRunning = {},
                                    std::chrono::milliseconds bound = std::chrono::milliseconds(0));

/// Ctrl+C in the console of the process `processId`, pressed there by a
/// helper program attached to it; false when it could not be pressed.
bool PressCtrlCInConsoleOf(DWORD processId);

/// Runs `line` as `cmd /c` runs it, in the build folder, so that a line
/// naming vsflipcmd.exe runs the one built; the exit code is cmd's.
ConsoleProgramRun RunCmdLine(const std::string& line);

}  // namespace vsflip::e2e
