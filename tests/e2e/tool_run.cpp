#include "tests/e2e/tool_run.h"

#include <vector>

#include "tests/e2e/ansi_text.h"

namespace vsflip::e2e {

ToolRun::ToolRun(const std::string& programPath, const std::string& workingFolder)
    : ToolRun(FromAnsi(programPath), FromAnsi(workingFolder)) {}

ToolRun::ToolRun(const std::wstring& programPath, const std::wstring& workingFolder) {
  std::wstring commandLine = L"\"" + programPath + L"\"";
  std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
  writable.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (CreateProcessW(programPath.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &started)) {
    process_.Reset(started.hProcess);
    thread_.Reset(started.hThread);
    processId_ = started.dwProcessId;
    threadId_ = started.dwThreadId;
  }
}

ToolRun::~ToolRun() {
  if (!Started()) return;
  if (WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.Get(), 255);
    WaitForSingleObject(process_.Get(), 5000);
  }
}

std::optional<DWORD> ToolRun::WaitForExit(uidriver::Millis timeout, const std::function<void()>& watch) {
  if (!Started()) return std::nullopt;
  return uidriver::WaitForExit(process_.Get(), timeout, watch);
}

}  // namespace vsflip::e2e
