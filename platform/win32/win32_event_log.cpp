#include "platform/win32/win32_event_log.h"

#include <windows.h>

#include <new>
#include <vector>

#include "platform/win32/event_messages.h"
#include "win32/unique_handle.h"
#include "win32/wide_text.h"

namespace vsflip {
namespace {

struct EventKind {
  WORD type;
  DWORD id;  // its text in the message table both programs carry
};

EventKind KindOf(EventLevel level) {
  switch (level) {
    case EventLevel::Information:
      return {EVENTLOG_INFORMATION_TYPE, VSFLIP_EVENT_SWITCHED};
    case EventLevel::Warning:
      return {EVENTLOG_WARNING_TYPE, VSFLIP_EVENT_PARTLY_SWITCHED};
    case EventLevel::Error:
      break;
  }
  return {EVENTLOG_ERROR_TYPE, VSFLIP_EVENT_REFUSED};
}

// The TOKEN_USER of the process's own token: the account that runs the
// program, and so the one that switched. Empty when it cannot be read; the
// event is reported then without a user.
std::vector<BYTE> ProcessUser() {
  HANDLE raw = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return {};
  UniqueKernelHandle token(raw);
  DWORD size = 0;
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  if (size < sizeof(TOKEN_USER)) return {};
  std::vector<BYTE> user(size);
  if (!GetTokenInformation(token.Get(), TokenUser, user.data(), size, &size)) return {};
  return user;
}

}  // namespace

bool Win32EventLog::Report(EventLevel level, const std::string& utf8Text) {
  try {
    // Without a registration the event is still logged; Event Viewer then
    // shows its text after a "description cannot be found" preamble.
    RegisterEventSourceWhereNeeded();
    const std::wstring text = WideFromCodePage(CP_UTF8, utf8Text);
    UniqueEventSource source(RegisterEventSourceW(nullptr, kEventSourceName));
    if (!source.Valid()) return false;
    const EventKind kind = KindOf(level);
    const wchar_t* strings[] = {text.c_str()};
    // Event Viewer's User column: who switched, for an audit.
    std::vector<BYTE> user = ProcessUser();
    PSID sid = user.empty() ? nullptr : reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    return ReportEventW(source.Get(), kind.type, /*wCategory=*/0, kind.id, sid, 1, /*dwDataSize=*/0, strings,
                        /*lpRawData=*/nullptr) != FALSE;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace vsflip
