// Loaded into the program's own GUI thread through a message hook, to read
// its window's icons there: Wine cannot carry WM_GETICON (nor any other
// message whose answer is a handle) from one process to another. Test-only.

#include <windows.h>

#include "tests/e2e/icon_probe.h"

namespace {

// An icon's handle means nothing in another process, its size is read here.
LONG SizeOf(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  // A monochrome icon's mask holds the AND and XOR halves one above the other.
  const LONG height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return MAKELONG(bitmap.bmWidth, height);
}

LRESULT CALLBACK ProbeOnMessage(int code, WPARAM removal, LPARAM message) {
  static const UINT probe = RegisterWindowMessageA(vsflip::e2e::kIconProbeMessage);
  const auto* taken = reinterpret_cast<const MSG*>(message);
  if (code == HC_ACTION && removal == PM_REMOVE && taken->message == probe) {
    // The window is the thread's own here, so the answer comes straight from it.
    const auto big = reinterpret_cast<HICON>(SendMessageA(taken->hwnd, WM_GETICON, ICON_BIG, 0));
    const auto small = reinterpret_cast<HICON>(SendMessageA(taken->hwnd, WM_GETICON, ICON_SMALL, 0));
    SetPropA(taken->hwnd, vsflip::e2e::kIconProbeBig, big);
    SetPropA(taken->hwnd, vsflip::e2e::kIconProbeSmall, small);
    SetPropA(taken->hwnd, vsflip::e2e::kIconProbeBigSize, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(SizeOf(big))));
    SetPropA(taken->hwnd, vsflip::e2e::kIconProbeSmallSize,
             reinterpret_cast<HANDLE>(static_cast<INT_PTR>(SizeOf(small))));
    SetPropA(taken->hwnd, vsflip::e2e::kIconProbeAnswered, reinterpret_cast<HANDLE>(1));
  }
  return CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

// A plain C function, so its exported name is the same for i686 and x86_64.
extern "C" __declspec(dllexport) HOOKPROC IconProbeHook() { return ProbeOnMessage; }
