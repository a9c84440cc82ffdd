// Presses Ctrl+C in the console of another process, as a person at that
// console would: the event goes to every process attached to it.
//   vsflip_console_interrupt PROCESS_ID
// Exits with 0 once the event has been sent, 1 when it could not be.

#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  const auto processId = static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10));
  FreeConsole();
  if (!AttachConsole(processId)) return 1;
  // The event reaches this helper too, which must outlive it to report.
  SetConsoleCtrlHandler(nullptr, TRUE);
  return GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) ? 0 : 1;
}
