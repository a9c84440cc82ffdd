#pragma once
// The program's console handler: feeds each console event to the hold's
// decision (console/console_events.h) and does what it answers.

#include <windows.h>

#include "console/console_events.h"

namespace vsflip::console {

class InterruptHold {
 public:
  /// Installs the program's console handler; one hold per process. An event
  /// that ends the session or the console stops `waits`.
  explicit InterruptHold(WaitsForOthers& waits);
  ~InterruptHold();
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;

  ConsoleEventHold& State() { return m_state; }

 private:
  static BOOL WINAPI OnConsoleEvent(DWORD event);
  ConsoleEventHold m_state;
};

}  // namespace vsflip::console
