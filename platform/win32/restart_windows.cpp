#include "platform/win32/restart_windows.h"

#include <windows.h>

#include "platform/win32/restart_reason.h"
#include "platform/win32/shutdown_privilege.h"

namespace vsflip {

bool RestartWindows() {
  EnableShutdownPrivilege();
  return ExitWindowsEx(EWX_REBOOT, kPlannedReconfigurationReason) != FALSE;
}

}  // namespace vsflip
