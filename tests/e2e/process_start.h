#pragma once
// The one place the tests start a process. A start that fails is the
// machine's trouble (a loaded machine, a Wine server still busy), not the
// behaviour under test: it is tried once more, and each failure is told in
// the test log with CreateProcess's own error, read before anything else
// can change it.

#include <windows.h>

#include <string>

#include "win32/unique_handle.h"

namespace vsflip::e2e {

struct StartedProcess {
  UniqueKernelHandle process;
  UniqueKernelHandle thread;
  DWORD processId = 0;
  DWORD threadId = 0;
  DWORD error = 0;  // CreateProcess's error of the last try when no try started it
  bool Started() const { return process.Valid(); }
};

/// CreateProcessW(program, commandLine, ..., inheritHandles, flags, ...,
/// directory (null: this process's), startup) into `started`; true when it
/// started, at the first try or the second.
bool StartProcess(const std::wstring& program, const std::wstring& commandLine, bool inheritHandles, DWORD flags,
                  const wchar_t* directory, STARTUPINFOW& startup, StartedProcess& started);

}  // namespace vsflip::e2e
