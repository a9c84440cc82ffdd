// vsflipcmd.exe: hands the portable run the Win32 adapters and writes what
// it says. A restart it calls for has already been asked of Windows by then.
//
// Everything it prints is UTF-8. A console window gets it as UTF-16 through
// WriteConsoleW, so a path with characters beyond ASCII shows whole whatever
// the console's code page; a pipe or a file (a script reading the output)
// gets the UTF-8 bytes as they are.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "console/run_console.h"
#include "console/win32/interrupt_hold.h"
#include "platform/win32/win32_event_log.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_restarter.h"
#include "platform/win32/win32_switch_lock.h"
#include "win32/dll_search.h"
#include "win32/wide_text.h"

// The runtime's own handler for an exception nothing caught names its
// demangled type, and the demangler with its printf would be a sixth of
// vsflipcmd.exe. main catches every std::exception, so this is only reached
// by a fault in the program itself: a plain line says so, and abort ends it
// as the runtime's handler would.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::fputs("vsflipcmd: internal error, ended.\n", stderr);
  std::abort();
}
}  // namespace __gnu_cxx

namespace vsflip::console {
namespace {

std::string AnsiToUtf8Win32(const std::string& ansi) {
  return CodePageFromWide(CP_UTF8, WideFromCodePage(CP_ACP, ansi));
}

// False when `utf8` could not be written whole (a closed pipe, say).
bool WriteUtf8(DWORD standardHandle, const std::string& utf8) {
  HANDLE handle = GetStdHandle(standardHandle);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring wide = WideFromCodePage(CP_UTF8, utf8);
    for (std::size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      if (!WriteConsoleW(handle, wide.data() + done, piece, &written, nullptr) || written == 0) return false;
      done += written;
    }
    return true;
  }
  for (std::size_t done = 0; done < utf8.size();) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(utf8.size() - done, 1 << 20));
    if (!WriteFile(handle, utf8.data() + done, piece, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

}  // namespace
}  // namespace vsflip::console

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
