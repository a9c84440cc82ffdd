/*
 * Starts the program under test, waits for its exit within a bound, and ends it if it is still
 * running when the object goes.
 */
#include "tests/e2e/tool_run.h"

#include "tests/e2e/ansi_text.h"

namespace vsflip::e2e {

ToolRun::ToolRun(const std::string& programPath, const std::string& workingFolder)
    : ToolRun(FromAnsi(programPath), FromAnsi(workingFolder)) {}

ToolRun::ToolRun(const std::wstring& programPath, const std::wstring& workingFolder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // The quotes keep a path with spaces together as the first item of the command line.
  StartProcess(programPath, L"\"" + programPath + L"\"", false, 0, workingFolder.empty() ? nullptr : workingFolder.c_str(),
               startup, m_started);
}

ToolRun::~ToolRun() {
  if (!Started()) return;
  if (WaitForSingleObject(m_started.process.Get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(m_started.process.Get(), 255);
    // TerminateProcess returns before the process is gone, so up to five seconds are allowed for
    // it to finish.
    WaitForSingleObject(m_started.process.Get(), 5000);
  }
}

std::optional<DWORD> ToolRun::WaitForExit(uidriver::Millis timeout, const std::function<void()>& watch) {
  if (!Started()) return std::nullopt;
  return uidriver::WaitForExit(m_started.process.Get(), timeout, watch);
}

}  // namespace vsflip::e2e
