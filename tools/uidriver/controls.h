#pragma once
// Reading and pressing a dialog's controls by their IDs.

#include <windows.h>

#include <optional>

namespace vsflip::uidriver {

/// Sends `message` to a window of another process and waits, within a
/// bound, for its answer; false when none came.
bool AskWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer);

/// The dialog's child of control ID `id`, or nullptr.
HWND FindControl(HWND dialog, int id);

/// Whether the button `id` is checked; nothing when there is no such control.
std::optional<bool> IsChecked(HWND dialog, int id);

/// Clicks the button `id` (BM_CLICK) without waiting for what the click
/// starts, so a click that opens a modal message box does not block the
/// driver. A later query of the same dialog is answered only after the click
/// has been handled. False when there is no such control.
bool Click(HWND dialog, int id);

}  // namespace vsflip::uidriver
