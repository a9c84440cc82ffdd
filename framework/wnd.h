#pragma once
// A window the program talks to: its handle and the few calls the dialog
// makes on it and its controls, and the painting of it. Texts go through
// the "W" calls whole, in whatever script.

#include <windows.h>

namespace vsflip {

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
  }
  LRESULT SendDlgItemMessage(int controlId, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendDlgItemMessageW(m_hWnd, controlId, message, wParam, lParam);
  }
  void SetWindowText(const wchar_t* text) const { ::SetWindowTextW(m_hWnd, text); }
  void SetDlgItemText(int controlId, const wchar_t* text) const { ::SetDlgItemTextW(m_hWnd, controlId, text); }
  /// A message box owned by this window; its result, or 0 when it could not be shown.
  int MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) const {
    return ::MessageBoxW(m_hWnd, text, caption, type);
  }
  bool IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }
  RECT GetClientRect() const {
    RECT rect{};
    ::GetClientRect(m_hWnd, &rect);
    return rect;
  }

  HWND m_hWnd = nullptr;  // null while the window does not exist
};

// Painting a window in answer to WM_PAINT: BeginPaint on construction,
// EndPaint on destruction, so the update region is validated on every path.
class CPaintDC {
 public:
  explicit CPaintDC(HWND window) : m_hDC(BeginPaint(window, &m_ps)), m_hWnd(window) {}
  ~CPaintDC() { EndPaint(m_hWnd, &m_ps); }
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  // Declared first: members are made in this order, and BeginPaint fills
  // m_ps while m_hDC is made.
  PAINTSTRUCT m_ps{};
  HDC m_hDC;

 private:
  HWND m_hWnd;
};

}  // namespace vsflip
