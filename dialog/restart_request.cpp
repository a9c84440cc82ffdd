#include "dialog/restart_request.h"

#include "framework/cstring.h"
#include "res/resource.h"

namespace vsflip {

void RequestRestart(const CWnd& owner, Restarter& restarter) {
  CString question, title;
  question.LoadString(IDS_RESTART_QUESTION);
  title.LoadString(IDS_TITLE);
  if (owner.MessageBox(question, title, MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  if (restarter.Restart(0, false, {}) == 0) return;
  // The user expects Windows to go down now; without a word, the switch
  // would look finished when the new standard is not in effect yet.
  vsflip::CString refused;
  refused.LoadString(IDS_RESTART_REFUSED);
  owner.MessageBox(refused, title, MB_ICONEXCLAMATION | MB_OK);
}

}  // namespace vsflip
