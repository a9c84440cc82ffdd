#include "platform/win32/win32_restarter.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace vsflip {

unsigned long Win32Restarter::Restart(unsigned delaySeconds, const std::string& utf8Message) {
  std::wstring message = WideFromCodePage(CP_UTF8, utf8Message);
  if (!InitiateSystemShutdownExW(nullptr, &message[0], delaySeconds, FALSE, TRUE,
                                 SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_RECONFIG |
                                     SHTDN_REASON_FLAG_PLANNED)) {
    return GetLastError();
  }
  return 0;
}

}  // namespace vsflip
