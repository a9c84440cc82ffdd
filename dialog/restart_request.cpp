#include "dialog/restart_request.h"

#include "framework/cstring.h"
#include "platform/win32/unique_handle.h"
#include "res/resource.h"

namespace {

void EnableShutdownPrivilege() {
  HANDLE handle = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &handle)) return;
  vsflip::UniqueKernelHandle token(handle);
  TOKEN_PRIVILEGES privileges{};
  if (!LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid)) return;
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr);
}

}  // namespace

void RequestRestart(const CWnd& owner) {
  CString question, title;
  question.LoadString(IDS_RESTART_QUESTION);
  title.LoadString(IDS_TITLE);
  if (owner.MessageBox(question, title, MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  EnableShutdownPrivilege();
  ExitWindowsEx(EWX_REBOOT, 0);
}
