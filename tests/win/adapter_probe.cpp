// Calls the event log and restart adapters once, as a program does, so that
// a script can watch the calls through Wine's traces (event_log_trace.sh).
//   adapter_probe report information|warning|error TEXT
//   adapter_probe restart SECONDS [MESSAGE]
// Prints the adapter's result: 1 or 0 for a report, the error code (0 when
// accepted) for a restart. Exit 2 for a usage error.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/win32/win32_event_log.h"
#include "platform/win32/win32_restarter.h"
#include "win32/wide_text.h"

namespace {

bool LevelNamed(const wchar_t* name, vsflip::EventLevel& level) {
  const struct {
    const wchar_t* name;
    vsflip::EventLevel level;
  } levels[] = {{L"information", vsflip::EventLevel::Information},
                {L"warning", vsflip::EventLevel::Warning},
                {L"error", vsflip::EventLevel::Error}};
  for (const auto& entry : levels) {
    if (std::wcscmp(name, entry.name) == 0) {
      level = entry.level;
      return true;
    }
  }
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The arguments arrive in UTF-16; the adapters take UTF-8, as the programs give it.
  vsflip::EventLevel level{};
  if (argc == 4 && std::wcscmp(argv[1], L"report") == 0 && LevelNamed(argv[2], level)) {
    bool reported = vsflip::Win32EventLog().Report(level, vsflip::CodePageFromWide(CP_UTF8, argv[3]));
    std::printf("%d\n", reported ? 1 : 0);
    return 0;
  }
  const bool forced = argc >= 2 && std::wcscmp(argv[1], L"restart-forced") == 0;
  if ((argc == 3 || argc == 4) && (forced || std::wcscmp(argv[1], L"restart") == 0)) {
    const unsigned seconds = static_cast<unsigned>(std::wcstoul(argv[2], nullptr, 10));
    const std::string message = argc == 4 ? vsflip::CodePageFromWide(CP_UTF8, argv[3]) : std::string();
    std::printf("%lu\n", vsflip::Win32Restarter().Restart(seconds, forced, message));
    return 0;
  }
  std::fprintf(stderr,
               "usage: adapter_probe report information|warning|error TEXT | restart|restart-forced SECONDS [MESSAGE]\n");
  return 2;
}
