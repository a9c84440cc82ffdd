#pragma once
// The program's console handler: feeds each console event to the hold's
// decision (console/console_events.h) and does what it answers.

#include <windows.h>

#include "console/console_events.h"

namespace vsflip::console {

class InterruptHold {
 public:
  /// Installs the program's console handler; one hold per process.
  InterruptHold();
  ~InterruptHold();
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;

  ConsoleEventHold& State() { return state_; }

 private:
  static BOOL WINAPI OnConsoleEvent(DWORD event);
  ConsoleEventHold state_;
};

}  // namespace vsflip::console
