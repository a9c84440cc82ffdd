#include "tools/uidriver/process_wait.h"

#include <chrono>

namespace vsflip::uidriver {

std::optional<DWORD> WaitForExit(HANDLE process, Millis timeout, const std::function<void()>& watch) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (watch) watch();
    DWORD waited = WaitForSingleObject(process, static_cast<DWORD>(kPollInterval.count()));
    if (waited == WAIT_OBJECT_0) {
      DWORD code = 0;
      if (!GetExitCodeProcess(process, &code)) return std::nullopt;
      return code;
    }
    if (waited != WAIT_TIMEOUT || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
  }
}

}  // namespace vsflip::uidriver
