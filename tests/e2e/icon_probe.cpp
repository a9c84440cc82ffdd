// Loaded into the program's own GUI thread through a message hook, to read
// its window's icons there: Wine cannot carry WM_GETICON (nor any other
// message whose answer is a handle) from one process to another. Test-only.

#include <windows.h>

#include "tests/e2e/icon_probe.h"

namespace {

LRESULT CALLBACK ProbeOnMessage(int code, WPARAM removal, LPARAM message) {
  static const UINT probe = RegisterWindowMessageA(vsflip::e2e::kIconProbeMessage);
  const auto* taken = reinterpret_cast<const MSG*>(message);
  if (code == HC_ACTION && removal == PM_REMOVE && taken->message == probe) {
    // The window is the thread's own here, so the answer comes straight from it.
    SetPropA(taken->hwnd, vsflip::e2e::kIconProbeBig,
             reinterpret_cast<HANDLE>(SendMessageA(taken->hwnd, WM_GETICON, ICON_BIG, 0)));
    SetPropA(taken->hwnd, vsflip::e2e::kIconProbeSmall,
             reinterpret_cast<HANDLE>(SendMessageA(taken->hwnd, WM_GETICON, ICON_SMALL, 0)));
    SetPropA(taken->hwnd, vsflip::e2e::kIconProbeAnswered, reinterpret_cast<HANDLE>(1));
  }
  return CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

// A plain C function, so its exported name is the same for i686 and x86_64.
extern "C" __declspec(dllexport) HOOKPROC IconProbeHook() { return ProbeOnMessage; }
