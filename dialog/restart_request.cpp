#include "dialog/restart_request.h"

#include "framework/cstring.h"
#include "platform/win32/restart_windows.h"
#include "res/resource.h"

void RequestRestart(const CWnd& owner) {
  CString question, title;
  question.LoadString(IDS_RESTART_QUESTION);
  title.LoadString(IDS_TITLE);
  if (owner.MessageBox(question, title, MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  vsflip::RestartWindows();
}
