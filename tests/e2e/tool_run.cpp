#include "tests/e2e/tool_run.h"

#include "tests/e2e/ansi_text.h"

namespace vsflip::e2e {

ToolRun::ToolRun(const std::string& programPath, const std::string& workingFolder)
    : ToolRun(FromAnsi(programPath), FromAnsi(workingFolder)) {}

ToolRun::ToolRun(const std::wstring& programPath, const std::wstring& workingFolder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  StartProcess(programPath, L"\"" + programPath + L"\"", false, 0, workingFolder.empty() ? nullptr : workingFolder.c_str(),
               startup, started_);
}

ToolRun::~ToolRun() {
  if (!Started()) return;
  if (WaitForSingleObject(started_.process.Get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(started_.process.Get(), 255);
    WaitForSingleObject(started_.process.Get(), 5000);
  }
}

std::optional<DWORD> ToolRun::WaitForExit(uidriver::Millis timeout, const std::function<void()>& watch) {
  if (!Started()) return std::nullopt;
  return uidriver::WaitForExit(started_.process.Get(), timeout, watch);
}

}  // namespace vsflip::e2e
