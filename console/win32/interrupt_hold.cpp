#include "console/win32/interrupt_hold.h"

namespace vsflip::console {
namespace {

// The console calls its handlers on a thread of its own, so the state lives
// in one word changed only by interlocked calls.
enum : LONG { kFree, kHolding, kHeldEvent };
volatile LONG state = kFree;

}  // namespace

InterruptHold::InterruptHold() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

InterruptHold::~InterruptHold() { SetConsoleCtrlHandler(OnConsoleEvent, FALSE); }

void InterruptHold::Begin() { InterlockedExchange(&state, kHolding); }

bool InterruptHold::End() { return InterlockedExchange(&state, kFree) == kHeldEvent; }

bool InterruptHold::Interrupted() const { return InterlockedCompareExchange(&state, kHeldEvent, kHeldEvent) == kHeldEvent; }

void InterruptHold::ExitWithHeldEvent() {
  // What the system's own handler ends a process with.
  ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

BOOL WINAPI InterruptHold::OnConsoleEvent(DWORD) {
  if (InterlockedCompareExchange(&state, kHeldEvent, kHolding) == kFree) return FALSE;
  // Held: the program ends the process itself once the report is out, so
  // this thread never goes on to the system's handler, which would end it
  // at once. On a close, log-off or shut-down the system ends the process a
  // few seconds in whatever a handler does: waiting here gives the switch
  // those seconds. Ctrl+C and Ctrl+Break wait as long as the switch takes.
  Sleep(INFINITE);
  return TRUE;
}

}  // namespace vsflip::console
