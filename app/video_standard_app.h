#pragma once
// The program: loads its resource module, tells the suite's automation
// server it has started, runs the switch dialog once and ends.

#include <windows.h>

#include <string>

#include "framework/dispatch_driver.h"
#include "framework/win_app.h"

namespace vsflip {

class CVideoStandardApp final : public CWinApp {
 public:
  /// Always FALSE: the run is over once the dialog has ended.
  BOOL InitInstance() override;
  int ExitInstance() override;

 private:
  /// Calls the server's method 1. Its result, and any failure of the call
  /// itself, are of no use to this program and are dropped.
  void NotifySuiteServer(HINSTANCE instance, DWORD threadId, const char* suiteName);

  vsflip::COleDispatchDriver m_dispSuite;  // connected while the program runs, if the server exists
  /// Where the server is registered, searched for DLLs whenever the program
  /// calls into the server (its creation, its call, its release); empty when
  /// it is not registered with an absolute path.
  std::wstring m_strServerFolder;
};

}  // namespace vsflip
