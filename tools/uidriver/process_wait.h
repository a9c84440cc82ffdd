#pragma once
// Waiting, with a bound, for a process to end.

#include <windows.h>

#include <functional>
#include <optional>

#include "tools/uidriver/poll.h"

namespace vsflip::uidriver {

/// The exit code once the process has ended; nothing when it still runs
/// after `timeout`. `watch`, if given, runs at every poll while it runs, for
/// callers that look out for windows meanwhile.
std::optional<DWORD> WaitForExit(HANDLE process, Millis timeout, const std::function<void()>& watch = {});

}  // namespace vsflip::uidriver
