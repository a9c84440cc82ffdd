#include "platform/win32/interactive_restarter.h"

#include <windows.h>

#include "platform/win32/restart_reason.h"
#include "platform/win32/shutdown_privilege.h"

namespace vsflip {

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
