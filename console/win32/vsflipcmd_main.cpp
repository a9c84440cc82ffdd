// vsflipcmd.exe: hands the portable run the Win32 adapters, writes what it
// says, and restarts Windows when it says so, once everything is written.

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "console/run_console.h"
#include "console/win32/console_streams.h"
#include "console/win32/interrupt_hold.h"
#include "platform/win32/dll_search.h"
#include "platform/win32/restart_windows.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"

int main(int argc, char** argv) {
  using namespace vsflip;
  LimitDllSearchToSystemFolder();
  try {
    Win32Registry registry;
    Win32FileSystem files;
    Win32CodePage codePage;
    console::InterruptHold hold;
    const console::ConsoleRun run = console::RunConsole(std::vector<std::string>(argv + 1, argv + argc), registry,
                                                        files, codePage, console::AnsiToUtf8Win32,
                                                        [&hold] { hold.Begin(); });
    console::WriteUtf8(STD_OUTPUT_HANDLE, run.out);
    console::WriteUtf8(STD_ERROR_HANDLE, run.err);
    if (hold.End()) {
      console::WriteUtf8(STD_ERROR_HANDLE, "vsflipcmd: interrupted; the switch was finished first, as reported above.\n");
      console::InterruptHold::ExitWithHeldEvent();
    }
    if (run.restart && !RestartWindows()) {
      console::WriteUtf8(STD_ERROR_HANDLE, "vsflipcmd: Windows refused the restart; restart it yourself.\n");
    }
    return static_cast<int>(run.exit);
  } catch (const std::exception& error) {
    // Only running out of memory gets here; the runtime's own ending would
    // give exit code 3, which scripts read as "not installed".
    console::WriteUtf8(STD_ERROR_HANDLE, std::string("vsflipcmd: ") + error.what() + "\n");
    return static_cast<int>(console::ExitCode::PartlySwitched);
  }
}
