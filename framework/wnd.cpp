/*
 * Forwards window calls to Win32 on the stored handle, and brackets painting with BeginPaint and
 * EndPaint. The leading :: is needed: without it the lookup would stop at the member of the same
 * name.
 */
#include "framework/wnd.h"

namespace vsflip {

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int controlId, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessageW(m_hWnd, controlId, message, wParam, lParam);
}

void CWnd::SetWindowText(const wchar_t* text) const { ::SetWindowTextW(m_hWnd, text); }

void CWnd::SetDlgItemText(int controlId, const wchar_t* text) const { ::SetDlgItemTextW(m_hWnd, controlId, text); }

int CWnd::MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) const {
  return ::MessageBoxW(m_hWnd, text, caption, type);
}

bool CWnd::IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }

RECT CWnd::GetClientRect() const {
  // The call's result is not checked; zeroing first gives an empty rectangle when there is no
  // window.
  RECT rect{};
  ::GetClientRect(m_hWnd, &rect);
  return rect;
}

CPaintDC::CPaintDC(HWND window) : m_hDC(BeginPaint(window, &m_ps)), m_hWnd(window) {}

CPaintDC::~CPaintDC() { EndPaint(m_hWnd, &m_ps); }

}  // namespace vsflip
