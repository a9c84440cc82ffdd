#include "tools/uidriver/controls.h"

namespace vsflip::uidriver {

// A hung tool must fail the caller's check, not hang the driver. Not
// SMTO_ABORTIFHUNG: a program that has just spent a few seconds writing
// without reading its messages (a slow or emulated machine) counts as hung,
// and its answer would be lost.
constexpr UINT kAnswerBoundMs = 30000;

bool AskWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
  return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kAnswerBoundMs, &answer) != 0;
}

HWND FindControl(HWND dialog, int id) {
  // IDs are 16 bits in a dialog template; compare them that way so that
  // 65535, stored sign-extended as -1 by some systems, still matches.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetDlgCtrlID(child) & 0xFFFF) == (id & 0xFFFF)) return child;
  }
  return nullptr;
}

std::optional<bool> IsChecked(HWND dialog, int id) {
  HWND button = FindControl(dialog, id);
  if (!button) return std::nullopt;
  DWORD_PTR state = 0;
  if (!AskWindow(button, BM_GETCHECK, 0, 0, state)) return std::nullopt;
  return state == BST_CHECKED;
}

bool Click(HWND dialog, int id) {
  HWND button = FindControl(dialog, id);
  // A sent message, not a posted one: later sent queries queue up behind it,
  // where a posted click would be overtaken by them.
  return button && SendNotifyMessageA(button, BM_CLICK, 0, 0);
}

}  // namespace vsflip::uidriver
