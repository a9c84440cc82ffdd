#pragma once
// The icons a window of another process has set for itself.

#include <windows.h>

#include <optional>

#include "tools/uidriver/poll.h"

namespace vsflip::e2e {

struct WindowIcons {
  HICON big = nullptr;    // WM_GETICON, ICON_BIG
  HICON small = nullptr;  // WM_GETICON, ICON_SMALL
  SIZE bigSize{};           // in pixels; 0 by 0 for no icon
  SIZE smallSize{};
};

/// Asks within the window's own thread, through the icon probe placed there
/// by a message hook. Nothing when the probe cannot be placed or gives no
/// answer within `bound`.
std::optional<WindowIcons> ReadWindowIcons(HWND window, uidriver::Millis bound);

}  // namespace vsflip::e2e
