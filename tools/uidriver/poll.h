#pragma once
// Bounded polling: every wait in the driver asks again at a short interval
// until the answer is there or the bound has passed, never a fixed sleep.

#include <windows.h>

#include <chrono>

namespace vsflip::uidriver {

using Millis = std::chrono::milliseconds;

inline constexpr Millis kPollInterval{5};

/// Calls `probe` until it returns a value that tests true or `timeout` has
/// passed; returns the last value. `probe` runs at least once.
template <typename Probe>
auto PollUntil(Millis timeout, Probe probe) -> decltype(probe()) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto result = probe();
    if (result || std::chrono::steady_clock::now() >= deadline) return result;
    Sleep(static_cast<DWORD>(kPollInterval.count()));
  }
}

}  // namespace vsflip::uidriver
