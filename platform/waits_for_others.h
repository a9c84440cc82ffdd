#pragma once
// Windows gives a process only seconds once its session or its console is
// ending, whatever it does meanwhile. From then on nothing waits for another
// program: a held setup file fails at once as held, a switch lock that
// another switch holds is given up, and a restart Windows is not ready for
// is not asked again, so that the switch, its record and its report still
// fit in that time. Each program makes one for its run and hands it to
// whatever waits; it is stopped from any thread (a console handler, the
// window's thread) and never started again.

#include <atomic>

namespace vsflip {

class WaitsForOthers {
 public:
  void Stop() noexcept { m_stopped.store(true); }
  bool Stopped() const noexcept { return m_stopped.load(); }

 private:
  std::atomic<bool> m_stopped{false};
};

}  // namespace vsflip
