#pragma once
// One run of the real program, started as a person's shell would start it.

#include <windows.h>

#include <optional>
#include <string>

#include "tests/e2e/process_start.h"
#include "tools/uidriver/process_wait.h"

namespace vsflip::e2e {

class ToolRun {
 public:
  /// Starts the program; `workingFolder` empty keeps the test's own.
  explicit ToolRun(const std::string& programPath, const std::string& workingFolder = {});
  /// The same for a path in any script, one the ANSI code page may lack.
  explicit ToolRun(const std::wstring& programPath, const std::wstring& workingFolder = {});
  /// A program still running (a failed case) is ended, so that no window of
  /// it is left for the next case to find.
  ~ToolRun();
  ToolRun(const ToolRun&) = delete;
  ToolRun& operator=(const ToolRun&) = delete;

  bool Started() const { return m_started.Started(); }
  /// CreateProcess's own error when the program could not be started.
  DWORD StartError() const { return m_started.error; }
  DWORD ProcessId() const { return m_started.processId; }
  /// The thread CreateProcess started: the program's main thread.
  DWORD MainThreadId() const { return m_started.threadId; }

  std::optional<DWORD> WaitForExit(uidriver::Millis timeout, const std::function<void()>& watch = {});

 private:
  StartedProcess m_started;
};

}  // namespace vsflip::e2e
