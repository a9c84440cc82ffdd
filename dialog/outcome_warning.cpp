#include "dialog/outcome_warning.h"

#include <string>
#include <vector>

#include "framework/cstring.h"
#include "res/resource.h"
#include "switching/shortfalls.h"

namespace {

UINT ReasonStringId(vsflip::ShortfallReason reason) {
  switch (reason) {
    case vsflip::ShortfallReason::ReadOnly: return IDS_REASON_READ_ONLY;
    case vsflip::ShortfallReason::InUse: return IDS_REASON_IN_USE;
    case vsflip::ShortfallReason::NoRoomForBackup: return IDS_REASON_NO_ROOM_FOR_BACKUP;
    case vsflip::ShortfallReason::NotWritten: break;
  }
  return IDS_REASON_NOT_WRITTEN;
}

// A setting as the registry editor shows its key, then the value's name; a
// setup file by its name. A module that lacks the reason leaves the name alone.
vsflip::CString PartLine(const vsflip::Shortfall& shortfall) {
  const std::string name = shortfall.keyPath.empty()
                               ? shortfall.fileName
                               : "HKEY_LOCAL_MACHINE\\" + shortfall.keyPath + ", " + shortfall.valueName;
  // Key paths and file names come from the core in the ANSI code page.
  vsflip::CString line = vsflip::CString::FromAnsi(name);
  vsflip::CString reason;
  if (reason.LoadString(ReasonStringId(shortfall.reason))) line += L": " + reason;
  return line;
}

// The heading, then a line a part. Without its heading (a module that lacks
// it) the list alone still tells what was left.
vsflip::CString WarningText(const std::vector<vsflip::Shortfall>& shortfalls) {
  vsflip::CString text;
  text.LoadString(IDS_SWITCH_INCOMPLETE_WARNING);
  vsflip::CString separator = text.IsEmpty() ? L"" : L"\n\n";
  for (const vsflip::Shortfall& shortfall : shortfalls) {
    text += separator + PartLine(shortfall);
    separator = L"\n";
  }
  return text;
}

}  // namespace

void WarnOfShortfalls(const vsflip::CWnd& owner, const vsflip::SwitchReport& report) {
  const std::vector<vsflip::Shortfall> shortfalls = vsflip::Shortfalls(report);
  if (shortfalls.empty()) return;
  vsflip::CString title;
  title.LoadString(IDS_TITLE);
  owner.MessageBox(WarningText(shortfalls), title, MB_ICONEXCLAMATION | MB_OK);
}
