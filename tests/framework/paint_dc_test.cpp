// CPaintDC: the paint structure BeginPaint fills is the one EndPaint gets
// back, so the device context it names is released with it.

#include <gtest/gtest.h>

#include "framework/wnd.h"

namespace vsflip::test {
namespace {

struct PaintSeen {
  bool painted = false;
  HDC dc = nullptr;
  // A copy, because the CPaintDC and its m_ps are gone when the window procedure returns.
  PAINTSTRUCT ps{};
};

// The way from the test into the window procedure; it must point to a live PaintSeen before a
// WM_PAINT can arrive.
PaintSeen* g_seen = nullptr;

LRESULT CALLBACK PaintingWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  CPaintDC dc(window);
  g_seen->painted = true;
  g_seen->dc = dc.m_hDC;
  g_seen->ps = dc.m_ps;
  return 0;
}

TEST(CPaintDC, KeepsThePaintStructureBeginPaintFilled) {
  const WNDCLASSW windowClass{0, PaintingWindow, 0, 0, GetModuleHandleW(nullptr), nullptr, nullptr, nullptr, nullptr,
                              L"vsflip paint test"};
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  PaintSeen seen;
  g_seen = &seen;
  // A popup without border or caption, so the client area is the full 64 by 48 that the paint
  // rectangle is checked against.
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  // Sends WM_PAINT straight to the window procedure, so the checks need no message loop.
  UpdateWindow(window);

  EXPECT_TRUE(seen.painted);
  EXPECT_NE(seen.dc, nullptr);
  EXPECT_EQ(seen.ps.hdc, seen.dc) << "the paint structure was cleared after BeginPaint filled it";
  EXPECT_EQ(seen.ps.rcPaint.right - seen.ps.rcPaint.left, 64);
  EXPECT_EQ(seen.ps.rcPaint.bottom - seen.ps.rcPaint.top, 48);
  RECT left{};
  EXPECT_FALSE(GetUpdateRect(window, &left, FALSE)) << "the window was not validated";
  // The window goes first: a class cannot be unregistered while a window of it exists.
  DestroyWindow(window);
  UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
  g_seen = nullptr;
}

}  // namespace
}  // namespace vsflip::test
