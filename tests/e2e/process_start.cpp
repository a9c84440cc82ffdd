#include "tests/e2e/process_start.h"

#include <cstdio>
#include <vector>

namespace vsflip::e2e {
namespace {

// Long enough for a loaded machine to catch up, short beside a case's bound.
constexpr DWORD kPauseBeforeRetry = 500;

void Tell(const std::wstring& program, DWORD error, bool again) {
  std::fprintf(stderr, "[harness] CreateProcess of %ls failed with error %lu%s\n", program.c_str(), error,
               again ? "; trying once more" : " again; giving up");
  std::fflush(stderr);
}

}  // namespace

bool StartProcess(const std::wstring& program, const std::wstring& commandLine, bool inheritHandles, DWORD flags,
                  const wchar_t* directory, STARTUPINFOW& startup, StartedProcess& started) {
  for (int attempt = 1; attempt <= 2; ++attempt) {
    // CreateProcessW may write into the command line; each try gets it whole.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    PROCESS_INFORMATION info{};
    if (CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, inheritHandles ? TRUE : FALSE, flags,
                       nullptr, directory, &startup, &info)) {
      started.process.Reset(info.hProcess);
      started.thread.Reset(info.hThread);
      started.processId = info.dwProcessId;
      started.threadId = info.dwThreadId;
      started.error = 0;
      if (attempt > 1) std::fprintf(stderr, "[harness] %ls started at the second try\n", program.c_str());
      return true;
    }
    started.error = GetLastError();
    Tell(program, started.error, attempt == 1);
    if (attempt == 1) Sleep(kPauseBeforeRetry);
  }
  return false;
}

}  // namespace vsflip::e2e
