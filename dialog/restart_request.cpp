#include "dialog/restart_request.h"

#include "framework/cstring.h"
#include "res/resource.h"

namespace {

class TokenHandle {
 public:
  TokenHandle() = default;
  ~TokenHandle() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  TokenHandle(const TokenHandle&) = delete;
  TokenHandle& operator=(const TokenHandle&) = delete;
  HANDLE* Receive() { return &handle_; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

void EnableShutdownPrivilege() {
  TokenHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Receive())) return;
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
