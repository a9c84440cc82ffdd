#pragma once
// The application object, and COM started for a thread.

#include <windows.h>

#include <optional>

namespace vsflip {

class CWnd;

// COM and OLE for the calling thread, from construction to destruction.
class COleRuntime {
 public:
  COleRuntime();
  ~COleRuntime();
  COleRuntime(const COleRuntime&) = delete;
  COleRuntime& operator=(const COleRuntime&) = delete;

  /// Whether OleInitialize succeeded (including "already started on this
  /// thread"), and so whether the destructor owes an OleUninitialize.
  bool Started() const { return SUCCEEDED(m_result); }

 private:
  HRESULT m_result;
};

// One per program, a global constructed before the entry point runs. The
// entry point hands it the run; the program's work happens in InitInstance
// and its clean-up in ExitInstance.
class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  /// Does the program's work. There is no application message loop: the
  /// program's only loop is that of its modal dialog, so ExitInstance follows
  /// and the process ends whatever this returns. Return FALSE.
  virtual BOOL InitInstance();

  /// Releases what InitInstance left behind. The result is the process's exit
  /// code; this base returns 0.
  virtual int ExitInstance();

  /// The program's application object; nullptr if it has none.
  static CWinApp* Current();

  /// Starts COM and OLE on the main thread; they stay up until ExitInstance
  /// has returned, so objects released there are released while COM still
  /// runs.
  void InitOle();

  HINSTANCE m_hInstance = nullptr;  // the program's own module
  DWORD m_nThreadID = 0;            // the main thread, which runs everything
  CWnd* m_pMainWnd = nullptr;       // the window that stands for the program, while it exists

 private:
  friend int RunApplication(HINSTANCE instance);
  std::optional<COleRuntime> m_ole;
};

/// The whole run of the program, called from the entry point: returns the
/// process's exit code.
int RunApplication(HINSTANCE instance);

}  // namespace vsflip
