#include "dialog/restart_request.h"

#include "framework/cstring.h"
#include "platform/win32/restart_windows.h"
#include "res/resource.h"

void RequestRestart(const vsflip::CWnd& owner) {
  vsflip::CString question, title;
  question.LoadString(IDS_RESTART_QUESTION);
  title.LoadString(IDS_TITLE);
  if (owner.MessageBox(question, title, MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  if (vsflip::RestartWindows()) return;
  // The user expects Windows to go down now; without a word, the switch
  // would look finished when the new standard is not in effect yet.
  vsflip::CString refused;
  refused.LoadString(IDS_RESTART_REFUSED);
  owner.MessageBox(refused, title, MB_ICONEXCLAMATION | MB_OK);
}
