#pragma once
// A modal dialog built from a dialog template of the resource module. A
// derived class overrides the handlers it needs; every message reaches them
// from one dispatch point.

#include <windows.h>

#include <functional>
#include <vector>

#include "framework/cstring.h"
#include "framework/wnd.h"
#include "framework/worker_thread.h"

namespace vsflip {

class CDialog : public CWnd {
 public:
  /// What DoModal returns when the session ended (WM_ENDSESSION) while the
  /// dialog was open, busy or not.
  static constexpr INT_PTR kSessionEnded = IDABORT;

  /// `templateId`: the dialog template in the resource module. The dialog has
  /// no owner window.
  explicit CDialog(UINT templateId);

  /// Creates the dialog and runs it until it ends. Returns the value given to
  /// EndDialog, or -1 when the dialog could not be created (no such
  /// template, no display) or one of its handlers failed. Work that RunBusy
  /// started has ended by the time it returns, however the dialog ended:
  /// the work may use the dialog's members.
  INT_PTR DoModal();

  /// Ends the dialog with `result` once the current message is handled. Called
  /// from OnInitDialog, the dialog ends before it is ever shown.
  void EndDialog(int result);

 protected:
  /// The window and its controls exist but are not shown. TRUE leaves the
  /// focus to the default control.
  virtual BOOL OnInitDialog() { return TRUE; }
  /// The OK button (or Enter): ends with IDOK.
  virtual void OnOK() { EndDialog(IDOK); }
  /// The Cancel button, Escape or the close box: ends with IDCANCEL.
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  /// A click on any other button. Returns whether it was handled.
  virtual bool OnButtonClicked(int /*controlId*/) { return false; }
  /// WM_PAINT. Returns false for the default painting.
  virtual bool OnPaint() { return false; }
  /// WM_QUERYDRAGICON: the icon shown while the minimised dialog is dragged,
  /// or nullptr for the default.
  virtual HICON OnQueryDragIcon() { return nullptr; }
  /// WM_SYSCOMMAND. Returns false for the default processing.
  virtual bool OnSysCommand(UINT /*command*/, LPARAM /*param*/) { return false; }
  /// The session ends while RunBusy's work runs (WM_ENDSESSION): Windows may
  /// end the process soon after the message is answered, and the dialog
  /// waits for the work before it answers. The place to tell the work to
  /// finish fast; called on the window's thread, the work still running.
  virtual void OnSessionEnding() {}

  /// Runs `work` on a thread of its own while the dialog goes on reading its
  /// messages and shows that it is busy: its controls disabled, the close box
  /// greyed, a wait cursor. Meanwhile no button, Escape, Alt+F4 or the close
  /// box does anything, and logging off or shutting down is refused, with
  /// `endSessionReason` (if not empty) shown to the user as the cause. Once
  /// the work has ended, the controls are as before and `done` runs on the
  /// window's thread, told whether the work ran to its end (false: it
  /// threw). False when no thread could be started: then nothing ran and the
  /// dialog is as before. Should the session end meanwhile, OnSessionEnding
  /// runs, the work is waited for, `done` never runs (no message may come up
  /// while the session ends) and the dialog ends with kSessionEnded (unless it
  /// was ending already).
  bool RunBusy(std::function<void()> work, std::function<void(bool completed)> done, CString endSessionReason);
  bool Busy() const { return m_worker.Running(); }

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Answer(UINT message, WPARAM wParam, LPARAM lParam);
  void ShowBusy(bool busy);
  void OnWorkEnded();
  void OnEndSession(bool ending);

  UINT m_templateId;
  bool m_ending = false;
  CWorkerThread m_worker;
  std::function<void(bool completed)> m_workDone;
  std::vector<HWND> m_disabledControls;  // the controls RunBusy disabled
  HWND m_focusBeforeBusy = nullptr;
  CString m_endSessionReason;
};

}  // namespace vsflip
