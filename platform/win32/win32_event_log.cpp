#include "platform/win32/win32_event_log.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace vsflip {

bool Win32EventLog::Report(EventLevel level, const std::string& utf8Text) {
  HANDLE source = RegisterEventSourceW(nullptr, L"vsflip");
  if (source == nullptr) return false;
  const std::wstring text = WideFromCodePage(CP_UTF8, utf8Text);
  const wchar_t* strings[] = {text.c_str()};
  const WORD type = level == EventLevel::Error     ? EVENTLOG_ERROR_TYPE
                    : level == EventLevel::Warning ? EVENTLOG_WARNING_TYPE
                                                   : EVENTLOG_INFORMATION_TYPE;
  const bool reported = ReportEventW(source, type, 0, 1, nullptr, 1, 0, strings, nullptr) != FALSE;
  DeregisterEventSource(source);
  return reported;
}

}  // namespace vsflip
