#pragma once
// Windows gives a process only seconds once its session or its console is
// ending, whatever it does meanwhile. From then on nothing waits for another
// program: a held setup file fails at once as held, and a switch lock that
// another switch holds is given up at once, so that the switch, its record
// and its report still fit in that time. Set from any thread (a console
// handler, the window's thread); a process ends with it set, so only tests
// clear it again.

#include <atomic>

namespace vsflip {

inline std::atomic<bool> waitsForOthersStopped{false};

inline void StopWaitingForOthers() noexcept { waitsForOthersStopped.store(true); }
inline void ResumeWaitingForOthers() noexcept { waitsForOthersStopped.store(false); }
inline bool WaitingForOthersStopped() noexcept { return waitsForOthersStopped.load(); }

}  // namespace vsflip
