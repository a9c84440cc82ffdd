#include "framework/dialog.h"

#include "framework/resource_module.h"

namespace vsflip {
namespace {

// Posted by the worker when the dialog's work has ended. WM_USER's first
// values are the dialog manager's own (DM_GETDEFID and the others).
constexpr UINT kWorkEnded = WM_APP;

}  // namespace

CDialog::CDialog(UINT templateId) : m_templateId(templateId) {}

INT_PTR CDialog::DoModal() {
  m_ending = false;
  // A Unicode dialog: an ANSI one would pass the template's own texts
  // through the ANSI code page, and a script it lacks would show as '?'.
  INT_PTR result = DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(m_templateId), nullptr, DialogProc,
                                   reinterpret_cast<LPARAM>(this));
  m_hWnd = nullptr;
  // A handler that failed, or EndDialog called while busy, ends the loop with
  // the work still running; it writes members of the derived dialog, which
  // go before this object's own worker would wait for it.
  m_worker.Wait();
  m_workDone = nullptr;
  m_disabledControls.clear();
  m_focusBeforeBusy = nullptr;
  return result;
}

void CDialog::EndDialog(int result) {
  m_ending = true;
  ::EndDialog(m_hWnd, result);
}

bool CDialog::RunBusy(std::function<void()> work, std::function<void(bool completed)> done,
                      CString endSessionReason) {
  if (Busy() || !m_worker.Start(std::move(work), m_hWnd, kWorkEnded)) return false;
  m_workDone = std::move(done);
  m_endSessionReason = std::move(endSessionReason);
  ShowBusy(true);
  return true;
}

void CDialog::ShowBusy(bool busy) {
  if (busy) {
    m_focusBeforeBusy = GetFocus();
    for (HWND control = GetWindow(m_hWnd, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
      if (IsWindowEnabled(control)) {
        EnableWindow(control, FALSE);
        m_disabledControls.push_back(control);
      }
    }
    // Shown by Windows beside the window's title when it asks whether the
    // session may end; the refusal itself is the answer to WM_QUERYENDSESSION.
    if (!m_endSessionReason.IsEmpty()) ShutdownBlockReasonCreate(m_hWnd, m_endSessionReason);
  } else {
    ShutdownBlockReasonDestroy(m_hWnd);
    for (HWND control : m_disabledControls) EnableWindow(control, TRUE);
    m_disabledControls.clear();
    if (m_focusBeforeBusy && IsWindowEnabled(m_focusBeforeBusy)) SetFocus(m_focusBeforeBusy);
    m_focusBeforeBusy = nullptr;
  }
  // A greyed close box also turns Alt+F4 away.
  EnableMenuItem(GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | (busy ? MF_GRAYED : MF_ENABLED));
  // The cursor changes at once, not at the next move of the mouse, which
  // asks again through WM_SETCURSOR.
  if (busy) {
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  } else {
    POINT cursor;
    if (GetCursorPos(&cursor)) SetCursorPos(cursor.x, cursor.y);
  }
}

void CDialog::OnEndSession(bool ending) {
  if (!ending) return;  // someone refused: the session goes on
  if (Busy()) {
    OnSessionEnding();
    // Windows may end the process as soon as this message is answered, so
    // the work (and the record it writes) ends first. Its message is then
    // stale: the work was waited for here.
    m_worker.Wait();
    m_workDone = nullptr;
    ShowBusy(false);
  }
  // Nothing more is asked or shown while the session ends: should Windows
  // leave the process running after all, it ends by itself. A dialog
  // already ending keeps its result.
  if (!m_ending) EndDialog(static_cast<int>(kSessionEnded));
}

void CDialog::OnWorkEnded() {
  // Stale when WM_ENDSESSION already waited for the work.
  if (!Busy()) return;
  const bool completed = m_worker.Wait();
  ShowBusy(false);
  std::function<void(bool)> done = std::move(m_workDone);
  m_workDone = nullptr;
  if (done) done(completed);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The object comes with WM_INITDIALOG and is kept in the dialog's own user
  // slot; the few messages before it get the default processing.
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    reinterpret_cast<CDialog*>(lParam)->m_hWnd = window;
  }
  auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  // Nothing may unwind through user32's dialog manager. A handler that fails
  // (out of memory) ends the dialog as a failed one.
  try {
    return dialog->Dispatch(message, wParam, lParam);
  } catch (...) {
    ::EndDialog(window, -1);
    return TRUE;
  }
}

INT_PTR CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool endingBefore = m_ending;
  const INT_PTR answer = Answer(message, wParam, lParam);
  // EndDialog wakes the modal loop with a posted message, which a message
  // box run afterwards in the same handler takes from the queue. When the
  // message itself was sent (by another thread or program) rather than
  // posted, the dialog's loop would then sleep until some input came.
  if (m_ending && !endingBefore && m_hWnd) PostMessageW(m_hWnd, WM_NULL, 0, 0);
  return answer;
}

INT_PTR CDialog::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      // Escape and the dialog manager's keys come as clicks too.
      if (Busy()) return TRUE;
      if (LOWORD(wParam) == IDOK) {
        OnOK();
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        OnCancel();
        return TRUE;
      }
      return OnButtonClicked(LOWORD(wParam)) ? TRUE : FALSE;
    case WM_PAINT:
      return OnPaint() ? TRUE : FALSE;
    case WM_QUERYDRAGICON:
      // One of the few messages whose answer a dialog procedure returns directly.
      return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
    case WM_SYSCOMMAND:
      // The low four bits are the system's own.
      if (Busy() && (wParam & 0xFFF0) == SC_CLOSE) return TRUE;
      return OnSysCommand(static_cast<UINT>(wParam), lParam) ? TRUE : FALSE;
    case WM_QUERYENDSESSION:
      // Logging off or shutting down would end the process part way through
      // the work. Windows then lets the user wait or end the session anyway.
      if (!Busy()) return FALSE;
      SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, FALSE);
      return TRUE;
    case WM_ENDSESSION:
      OnEndSession(wParam != FALSE);
      return TRUE;
    case WM_SETCURSOR:
      if (!Busy()) return FALSE;
      SetCursor(LoadCursorA(nullptr, IDC_WAIT));
      SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case kWorkEnded:
      OnWorkEnded();
      return TRUE;
    case WM_NCDESTROY:
      m_hWnd = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace vsflip
