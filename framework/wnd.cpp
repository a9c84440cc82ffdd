#include "framework/wnd.h"

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int controlId, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessageA(m_hWnd, controlId, message, wParam, lParam);
}

void CWnd::SetWindowText(const char* text) const { ::SetWindowTextA(m_hWnd, text); }

void CWnd::SetDlgItemText(int controlId, const char* text) const { ::SetDlgItemTextA(m_hWnd, controlId, text); }

int CWnd::MessageBox(const char* text, const char* caption, UINT type) const {
  return ::MessageBoxA(m_hWnd, text, caption, type);
}

bool CWnd::IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }

RECT CWnd::GetClientRect() const {
  RECT rect{};
  ::GetClientRect(m_hWnd, &rect);
  return rect;
}
