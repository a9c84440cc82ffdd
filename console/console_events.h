#pragma once
// What a console event does to a running vsflipcmd. A switch cut short
// leaves the machine half on each standard with no report of which part is
// where, so while `set` switches, events are held until the report is out
// and then end the process as they would have (0xC000013A), with no restart
// asked on top. Ctrl+C and Ctrl+Break wait as long as the switch takes. A
// console close, log-off or shut-down gives the process about 5 seconds
// whatever its handler does, so held files are no longer waited for: each
// is reported as in use and the switch, its record and its report fit.
// Once Windows has accepted the restart the switch is finished: an event
// still waits for the report but no longer interrupts, so 1641 stays 1641
// (and 3010 stays 3010 when a shutdown was already under way).
// A log-off in session 0 (where services and an agent's children run, and
// no user logs on) is some other session's and ends nothing here.
//
// Portable, so the host tests the whole decision as one table; the Win32
// console handler only feeds it events and does what it answers.

#include <atomic>
#include <string>

#include "console/exit_code.h"
#include "platform/restarter.h"
#include "platform/waits_for_others.h"

namespace vsflip::console {

enum class ConsoleEvent { CtrlC, CtrlBreak, Close, Logoff, Shutdown };

enum class HoldPhase {
  Free,             // no switch under way: events act as usual
  Switching,        // from just before the first write until the report is out
  RestartAccepted,  // the switch is done and Windows accepted its restart
};

enum class EventAnswer {
  ActAsUsual,         // passed on: the system's handler ends the process at once
  Ignore,             // handled: the run goes on as if nothing had come
  HoldUntilReported,  // handled: the handler waits; the program ends itself once its report is out
};

struct EventDecision {
  EventAnswer answer = EventAnswer::ActAsUsual;
  bool interrupts = false;   // ends the process with kInterruptedExitCode after the report, no restart
  bool stopWaiting = false;  // Windows ends the process within seconds: held files are not waited for
};

/// What the system's own handler ends a process with (STATUS_CONTROL_C_EXIT).
inline constexpr unsigned long kInterruptedExitCode = 0xC000013A;

/// `serviceSession`: the process runs in session 0.
EventDecision DecideConsoleEvent(ConsoleEvent event, HoldPhase phase, bool serviceSession);

/// The phase and what came during it, shared by the program's thread and the
/// thread the console runs its handler on: one word, so each change is whole.
class ConsoleEventHold {
 public:
  /// `waits`: the run's, stopped when an event decides so.
  ConsoleEventHold(bool serviceSession, WaitsForOthers& waits) : m_serviceSession(serviceSession), m_waits(waits) {}

  void Begin();
  void RestartAccepted();
  /// Decides and records; stops the waits for others when decided so.
  EventDecision OnEvent(ConsoleEvent event);
  /// An interrupting event came during the switch and no restart was accepted.
  bool Interrupted() const;
  /// The report is out: events act as usual again. The code the process
  /// ends with: the run's own, or kInterruptedExitCode.
  unsigned long End(ExitCode run);

 private:
  const bool m_serviceSession;
  WaitsForOthers& m_waits;
  std::atomic<unsigned> m_state{0};
};

/// Asks nothing once the run has been interrupted (a restart on top of a
/// Ctrl+C nobody expects), and tells the hold when Windows accepted.
class RestarterUnlessInterrupted : public Restarter {
 public:
  RestarterUnlessInterrupted(Restarter& restarter, ConsoleEventHold& hold) : m_restarter(restarter), m_hold(hold) {}
  unsigned long Restart(unsigned delaySeconds, bool forceAppsClosed, const std::string& utf8Message) override;
  void Pause(std::chrono::milliseconds duration) override;

 private:
  Restarter& m_restarter;
  ConsoleEventHold& m_hold;
};

}  // namespace vsflip::console
