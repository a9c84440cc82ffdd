#pragma once
// Keys pressed in another process's dialog the way the keyboard delivers
// them: posted to its message queue, so the dialog manager of that process
// (IsDialogMessage) reads them in its own loop, as it would a person's keys.

#include <windows.h>

#include "tests/e2e/tool_test.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/poll.h"

namespace vsflip::e2e {

/// A key such as VK_RETURN or VK_ESCAPE, down and up.
inline bool PressKey(HWND dialog, WPARAM key) {
  return PostMessageA(dialog, WM_KEYDOWN, key, 1) && PostMessageA(dialog, WM_KEYUP, key, 0xC0000001);
}

/// Alt and a letter: the mnemonic of a control (bit 29 says Alt is down).
inline bool PressAltWith(HWND dialog, char letter) { return PostMessageA(dialog, WM_SYSCHAR, letter, 0x20000001); }

/// Waits for the radio button `id` to be checked: posted keys are handled
/// some time after they are posted.
inline bool BecomesChecked(HWND dialog, int id) {
  return uidriver::PollUntil(kBound, [&] { return uidriver::IsChecked(dialog, id).value_or(false); });
}

}  // namespace vsflip::e2e
