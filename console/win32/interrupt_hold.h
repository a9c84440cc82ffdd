#pragma once
// Ctrl+C, Ctrl+Break and the console's close held off while `set` switches:
// a switch cut short leaves the machine half on each standard with no report
// of which part is where. Held events wait until the report has been
// written, then end the process as they would have; outside a switch they
// act as usual from the start.

#include <windows.h>

namespace vsflip::console {

class InterruptHold {
 public:
  /// Installs the program's console handler; one hold per process.
  InterruptHold();
  ~InterruptHold();
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;

  /// From now on the console's events wait for End.
  void Begin();
  /// The report is out: events act as usual again. True when one came while
  /// held: the caller is then to end the process as that event would have
  /// (ExitWithHeldEvent), doing nothing more, such as a restart.
  bool End();
  /// An event came while held, and the report is not out yet.
  bool Interrupted() const;
  [[noreturn]] static void ExitWithHeldEvent();

 private:
  static BOOL WINAPI OnConsoleEvent(DWORD event);
};

}  // namespace vsflip::console
