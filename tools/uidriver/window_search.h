#pragma once
// Finding the tool's top-level windows. Its dialog and its message boxes
// are all of the dialog class "#32770" and share one caption, so they are
// told apart by their controls: a message box has a static text of ID 65535.

#include <windows.h>

#include <string>
#include <vector>

#include "tools/uidriver/poll.h"

namespace vsflip::uidriver {

enum class WindowKind { AnyDialog, Dialog, MessageBox };

struct WindowQuery {
  DWORD processId = 0;     // 0: any process
  std::string title;       // empty: any title
  WindowKind kind = WindowKind::AnyDialog;
  int controlId = 0;       // nonzero: the window must have this control
};

/// Whether the window is a message box: a "#32770" with the static 65535.
bool IsMessageBox(HWND window);

/// Every top-level window of the process, visible or not.
std::vector<HWND> TopLevelWindows(DWORD processId);

/// The first visible top-level window that matches, or nullptr.
HWND FindVisibleWindow(const WindowQuery& query);

/// Waits until a matching window is visible (a dialog exists some time
/// before it is shown); nullptr when none is within `timeout`.
HWND WaitForWindow(const WindowQuery& query, Millis timeout);

/// Waits until the window is destroyed or hidden; false when it is still
/// shown after `timeout`.
bool WaitForWindowGone(HWND window, Millis timeout);

}  // namespace vsflip::uidriver
