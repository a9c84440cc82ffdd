// vsflipcmd.exe: hands the portable run the Win32 adapters and writes what
// it says. A restart it calls for has already been asked of Windows by then.

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "console/run_console.h"
#include "console/win32/console_streams.h"
#include "console/win32/interrupt_hold.h"
#include "platform/win32/win32_event_log.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_restarter.h"
#include "platform/win32/win32_switch_lock.h"
#include "win32/dll_search.h"

int main(int argc, char** argv) {
  using namespace vsflip;
  LimitDllSearch();
  // Set once `set` is about to write: from then on a failure may leave the
  // switch partly made, which only `set`'s exit code 1 says.
  bool switchBegan = false;
  try {
    Win32Registry registry;
    Win32FileSystem files;
    Win32CodePage codePage;
    Win32EventLog eventLog;
    Win32Restarter windowsRestarter;
    Win32SwitchLock switchLock;
    WaitsForOthers waits;
    console::InterruptHold hold(waits);
    console::RestarterUnlessInterrupted restarter(windowsRestarter, hold.State());
    Ports ports{registry, files, codePage, eventLog, switchLock, restarter, waits};
    const console::ConsoleRun run = console::RunConsole(std::vector<std::string>(argv + 1, argv + argc), ports,
                                                        console::AnsiToUtf8Win32, [&hold, &switchBegan] {
                                                          switchBegan = true;
                                                          hold.State().Begin();
                                                        });
    console::WriteUtf8(STD_OUTPUT_HANDLE, run.out);
    console::WriteUtf8(STD_ERROR_HANDLE, run.err);
    const unsigned long exit = hold.State().End(run.exit);
    if (exit == console::kInterruptedExitCode) {
      console::WriteUtf8(STD_ERROR_HANDLE, "vsflipcmd: interrupted; the switch was finished first, as reported above.\n");
    }
    // Ended here, before any destructor: a handler thread holding an event
    // keeps the console's handler lock, so removing the handler (the hold's
    // destructor) would wait for it for ever.
    ExitProcess(static_cast<UINT>(exit));
  } catch (const std::exception&) {
    // Only running out of memory gets here, outside a command or while
    // writing its output; the runtime's own ending would give exit code 3,
    // which scripts read as "not installed". After a switch began, 7 ("nothing
    // was changed") would be untrue: `set`'s 1 says it may be partly made.
    const console::ConsoleRun run = console::OutOfMemoryRun(switchBegan ? "set" : nullptr, false);
    console::WriteUtf8(STD_ERROR_HANDLE, run.err);
    return static_cast<int>(run.exit);
  }
}
