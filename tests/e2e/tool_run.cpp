#include "tests/e2e/tool_run.h"

#include <vector>

namespace vsflip::e2e {

ToolRun::ToolRun(const std::string& programPath, const std::string& workingFolder) {
  std::string commandLine = "\"" + programPath + "\"";
  std::vector<char> writable(commandLine.begin(), commandLine.end());
  writable.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (CreateProcessA(programPath.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &started)) {
    process_ = started.hProcess;
    thread_ = started.hThread;
    processId_ = started.dwProcessId;
    threadId_ = started.dwThreadId;
  }
}

ToolRun::~ToolRun() {
  if (!process_) return;
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 255);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(thread_);
  CloseHandle(process_);
}

std::optional<DWORD> ToolRun::WaitForExit(uidriver::Millis timeout, const std::function<void()>& watch) {
  if (!process_) return std::nullopt;
  return uidriver::WaitForExit(process_, timeout, watch);
}

}  // namespace vsflip::e2e
