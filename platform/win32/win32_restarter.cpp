#include "platform/win32/win32_restarter.h"

#include <windows.h>

#include <new>

#include "platform/win32/restart_reason.h"
#include "platform/win32/shutdown_privilege.h"
#include "win32/wide_text.h"

namespace vsflip {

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

}  // namespace vsflip
