#include "platform/win32/win32_restarter.h"

#include <windows.h>

#include <new>

#include "win32/unique_handle.h"
#include "win32/wide_text.h"

namespace vsflip {
namespace {

// The reason every restart this program asks for gives Windows. It is
// recorded in the System log's shutdown event (ID 1074), where an
// administrator tells a planned restart from a crash or a user's; reason 0
// reads there as an unplanned shutdown of unknown cause.
//
// Operating System: Reconfiguration (Planned), 0x80020004, what
// `shutdown /d p:2:4` gives: a switch of the television standard
// reconfigures the driver's setup files, and this combination is one of
// those in the table of System Shutdown Reason Codes that the shutdown
// event tracker recognises. A combination outside that table (application |
// reconfiguration | planned, for one) is recorded with "No title for this
// reason could be found".
constexpr DWORD kPlannedReconfigurationReason =
    SHTDN_REASON_MAJOR_OPERATINGSYSTEM | SHTDN_REASON_MINOR_RECONFIG | SHTDN_REASON_FLAG_PLANNED;
static_assert(kPlannedReconfigurationReason == 0x80020004);

// Enabled only if the token holds it. Windows refuses the restart itself
// when it does not, which is where the caller learns of it; so nothing is
// reported here.
void EnableShutdownPrivilege() {
  HANDLE handle = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &handle)) return;
  UniqueKernelHandle token(handle);
  TOKEN_PRIVILEGES privileges{};
  if (!LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid)) return;
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr);
}

}  // namespace

unsigned long Win32Restarter::Restart(unsigned delaySeconds, bool forceAppsClosed, const std::string& utf8Message) {
  std::wstring message;
  try {
    message = WideFromCodePage(CP_UTF8, utf8Message);
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  EnableShutdownPrivilege();
  if (!InitiateSystemShutdownExW(nullptr, message.empty() ? nullptr : message.data(), delaySeconds,
                                 /*bForceAppsClosed=*/forceAppsClosed ? TRUE : FALSE,
                                 /*bRebootAfterShutdown=*/TRUE, kPlannedReconfigurationReason)) {
    return GetLastError();
  }
  return 0;
}

void Win32Restarter::Pause(std::chrono::milliseconds duration) { Sleep(static_cast<DWORD>(duration.count())); }

unsigned long InteractiveRestarter::Restart(unsigned delaySeconds, bool forceAppsClosed, const std::string& utf8Message) {
  if (delaySeconds != 0 || !utf8Message.empty()) return ERROR_NOT_SUPPORTED;
  EnableShutdownPrivilege();
  if (!ExitWindowsEx(forceAppsClosed ? EWX_REBOOT | EWX_FORCE : EWX_REBOOT, kPlannedReconfigurationReason)) {
    // Refused is refused, whatever the error says.
    const DWORD error = GetLastError();
    return error != 0 ? error : ERROR_GEN_FAILURE;
  }
  return 0;
}

void InteractiveRestarter::Pause(std::chrono::milliseconds duration) { Sleep(static_cast<DWORD>(duration.count())); }

}  // namespace vsflip
