#include "console/win32/interrupt_hold.h"

namespace vsflip::console {
namespace {

// The console calls its handlers on a thread of its own, at any time while
// the handler is installed.
ConsoleEventHold* volatile current = nullptr;

// Session 0 holds the services and what they start, and no user's log-on
// (Windows Vista and later). A console process receives CTRL_LOGOFF_EVENT
// whichever user logs off, and the event does not say who, so a log-off
// seen here is another session's.
bool InServiceSession() {
  DWORD session = 0;
  return ProcessIdToSessionId(GetCurrentProcessId(), &session) && session == 0;
}

bool ConsoleEventOf(DWORD type, ConsoleEvent& event) {
  switch (type) {
    case CTRL_C_EVENT: event = ConsoleEvent::CtrlC; return true;
    case CTRL_BREAK_EVENT: event = ConsoleEvent::CtrlBreak; return true;
    case CTRL_CLOSE_EVENT: event = ConsoleEvent::Close; return true;
    case CTRL_LOGOFF_EVENT: event = ConsoleEvent::Logoff; return true;
    case CTRL_SHUTDOWN_EVENT: event = ConsoleEvent::Shutdown; return true;
    default: return false;
  }
}

}  // namespace

InterruptHold::InterruptHold(WaitsForOthers& waits) : m_state(InServiceSession(), waits) {
  current = &m_state;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptHold::~InterruptHold() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  current = nullptr;
}

BOOL WINAPI InterruptHold::OnConsoleEvent(DWORD type) {
  ConsoleEvent event{};
  ConsoleEventHold* const hold = current;
  if (hold == nullptr || !ConsoleEventOf(type, event)) return FALSE;
  switch (hold->OnEvent(event).answer) {
    case EventAnswer::ActAsUsual: return FALSE;
    case EventAnswer::Ignore: return TRUE;
    case EventAnswer::HoldUntilReported:
      // The program ends the process itself once the report is out, so this
      // thread never goes on to the system's handler, which would end it at
      // once. Returning from a close, log-off or shut-down would end it too.
      Sleep(INFINITE);
      return TRUE;
  }
  return FALSE;
}

}  // namespace vsflip::console
