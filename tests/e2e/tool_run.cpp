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
