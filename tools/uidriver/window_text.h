#pragma once
// Reading what a window of another process shows.

#include <windows.h>

#include <optional>
#include <string>

namespace vsflip::uidriver {

/// The window's text (caption or label) in the ANSI code page; empty when
/// the window does not answer.
std::string WindowText(HWND window);

/// The text of the dialog's control `id`; nothing when there is no such control.
std::optional<std::string> ControlText(HWND dialog, int id);

/// The window's rectangle on the screen.
struct ScreenRect {
  long left = 0, top = 0, width = 0, height = 0;
};
ScreenRect WindowRectOnScreen(HWND window);

}  // namespace vsflip::uidriver
