#include "dialog/after_switch.h"

#include <string>
#include <vector>

#include "framework/cstring.h"
#include "res/resource.h"
#include "settings/settings_map.h"

namespace vsflip {
namespace {

UINT ReasonStringId(Failure failure) {
  switch (failure) {
    case Failure::ReadOnly: return IDS_REASON_READ_ONLY;
    case Failure::InUse: return IDS_REASON_IN_USE;
    case Failure::NoRoomForBackup: return IDS_REASON_NO_ROOM_FOR_BACKUP;
    case Failure::None:
    case Failure::NotWritten: break;
  }
  return IDS_REASON_NOT_WRITTEN;
}

// A setting as the registry editor shows its key, then the value's name; a
// setup file by its name. A module that lacks the reason leaves the name alone.
CString PartLine(const PartResult& part) {
  const std::string name = part.IsSetting() ? std::string("HKEY_LOCAL_MACHINE\\") + kSettingsMap[part.row].keyPath +
                                                  ", " + kSettingsMap[part.row].valueName
                                            : SetupFileName(part.path);
  // Key paths and file names come from the core in the ANSI code page.
  CString line = CString::FromAnsi(name);
  CString reason;
  if (reason.LoadString(ReasonStringId(part.failure))) line += L": " + reason;
  return line;
}

}  // namespace

void WarnOfShortfalls(const CWnd& owner, const SwitchResult& result) {
  // The heading, then a line a part. Without its heading (a module that
  // lacks it) the list alone still tells what was left.
  CString text;
  text.LoadString(IDS_SWITCH_INCOMPLETE_WARNING);
  CString separator = text.IsEmpty() ? L"" : L"\n\n";
  bool any = false;
  for (const PartResult& part : result.parts) {
    if (part.outcome != Outcome::Failed) continue;
    text += separator + PartLine(part);
    separator = L"\n";
    any = true;
  }
  if (!any) return;
  CString title;
  title.LoadString(IDS_TITLE);
  owner.MessageBox(text, title, MB_ICONEXCLAMATION | MB_OK);
}

void RequestRestart(const CWnd& owner, Restarter& restarter) {
  CString question, title;
  question.LoadString(IDS_RESTART_QUESTION);
  title.LoadString(IDS_TITLE);
  if (owner.MessageBox(question, title, MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  if (restarter.Restart(0, false, {}) == 0) return;
  // The user expects Windows to go down now; without a word, the switch
  // would look finished when the new standard is not in effect yet.
  CString refused;
  refused.LoadString(IDS_RESTART_REFUSED);
  owner.MessageBox(refused, title, MB_ICONEXCLAMATION | MB_OK);
}

}  // namespace vsflip
