#pragma once
// Painting a window in answer to WM_PAINT: BeginPaint on construction,
// EndPaint on destruction, so the update region is validated on every path.

#include <windows.h>

class CPaintDC {
 public:
  explicit CPaintDC(HWND window);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  HDC m_hDC;
  PAINTSTRUCT m_ps{};

 private:
  HWND m_hWnd;
};
