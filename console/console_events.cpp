#include "console/console_events.h"

namespace vsflip::console {
namespace {

// The state word: the phase in its low bits, beside it whether an
// interrupting event came.
constexpr unsigned kPhaseBits = 3;
constexpr unsigned kInterruptedBit = 4;

HoldPhase PhaseOf(unsigned state) { return static_cast<HoldPhase>(state & kPhaseBits); }
unsigned WithPhase(unsigned state, HoldPhase phase) { return (state & ~kPhaseBits) | static_cast<unsigned>(phase); }
bool InterruptedIn(unsigned state) {
  return (state & kInterruptedBit) != 0 && PhaseOf(state) != HoldPhase::RestartAccepted;
}

bool EndsTheSession(ConsoleEvent event) {
  return event == ConsoleEvent::Close || event == ConsoleEvent::Logoff || event == ConsoleEvent::Shutdown;
}

}  // namespace

EventDecision DecideConsoleEvent(ConsoleEvent event, HoldPhase phase, bool serviceSession) {
  // Nobody logs on in session 0: the log-off is another session's. A child
  // of a service would otherwise end with every user's log-off.
  if (event == ConsoleEvent::Logoff && serviceSession) return {EventAnswer::Ignore, false, false};
  switch (phase) {
    case HoldPhase::Free: return {EventAnswer::ActAsUsual, false, false};
    case HoldPhase::Switching: return {EventAnswer::HoldUntilReported, true, EndsTheSession(event)};
    case HoldPhase::RestartAccepted: return {EventAnswer::HoldUntilReported, false, false};
  }
  return {};
}

void ConsoleEventHold::Begin() { m_state.store(static_cast<unsigned>(HoldPhase::Switching)); }

void ConsoleEventHold::RestartAccepted() {
  unsigned state = m_state.load();
  while (PhaseOf(state) == HoldPhase::Switching &&
         !m_state.compare_exchange_weak(state, WithPhase(state, HoldPhase::RestartAccepted))) {
  }
}

EventDecision ConsoleEventHold::OnEvent(ConsoleEvent event) {
  unsigned state = m_state.load();
  EventDecision decision;
  do {
    decision = DecideConsoleEvent(event, PhaseOf(state), m_serviceSession);
  } while (!m_state.compare_exchange_weak(state, decision.interrupts ? state | kInterruptedBit : state));
  if (decision.stopWaiting) m_waits.Stop();
  return decision;
}

bool ConsoleEventHold::Interrupted() const { return InterruptedIn(m_state.load()); }

unsigned long ConsoleEventHold::End(ExitCode run) {
  const unsigned state = m_state.exchange(static_cast<unsigned>(HoldPhase::Free));
  return InterruptedIn(state) ? kInterruptedExitCode : static_cast<unsigned long>(run);
}

unsigned long RestarterUnlessInterrupted::Restart(unsigned delaySeconds, bool forceAppsClosed,
                                                  const std::string& utf8Message) {
  if (m_hold.Interrupted()) return kRestartCancelled;
  const unsigned long answer = m_restarter.Restart(delaySeconds, forceAppsClosed, utf8Message);
  // Accepted, even if an event came while Windows was being asked: the
  // restart is coming, and the exit code says so. A shutdown already under
  // way ends the switch's part too: the switch is finished, and that
  // shutdown's own console events must not turn its 3010 into an interruption.
  if (answer == 0 || answer == kShutdownInProgress) m_hold.RestartAccepted();
  return answer;
}

void RestarterUnlessInterrupted::Pause(std::chrono::milliseconds duration) { m_restarter.Pause(duration); }

}  // namespace vsflip::console
