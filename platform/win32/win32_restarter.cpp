#include "platform/win32/win32_restarter.h"

#include <windows.h>

#include <new>

#include "platform/win32/shutdown_privilege.h"
#include "platform/win32/wide_text.h"

namespace vsflip {

unsigned long Win32Restarter::Restart(unsigned delaySeconds, const std::string& utf8Message) {
  std::wstring message;
  try {
    message = WideFromCodePage(CP_UTF8, utf8Message);
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  EnableShutdownPrivilege();
  // The reason is recorded in the System log's shutdown event, where an
  // administrator tells a planned restart from a crash or a user's.
  constexpr DWORD kReason = SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_RECONFIG | SHTDN_REASON_FLAG_PLANNED;
  if (!InitiateSystemShutdownExW(nullptr, message.empty() ? nullptr : message.data(), delaySeconds,
                                 /*bForceAppsClosed=*/FALSE, /*bRebootAfterShutdown=*/TRUE, kReason)) {
    return GetLastError();
  }
  return 0;
}

}  // namespace vsflip
