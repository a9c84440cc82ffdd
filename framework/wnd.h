#pragma once
// A window the program talks to: its handle and the few calls the dialog
// makes on it and its controls.

#include <windows.h>

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendDlgItemMessage(int controlId, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SetWindowText(const char* text) const;
  void SetDlgItemText(int controlId, const char* text) const;
  /// A message box owned by this window; its result, or 0 when it could not be shown.
  int MessageBox(const char* text, const char* caption, UINT type) const;
  bool IsIconic() const;
  RECT GetClientRect() const;

  HWND m_hWnd = nullptr;  // null while the window does not exist
};
