#include "tools/uidriver/window_text.h"

#include <vector>

#include "tools/uidriver/controls.h"

namespace vsflip::uidriver {

std::string WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!AskWindow(window, WM_GETTEXTLENGTH, 0, 0, length)) return {};
  std::vector<char> text(length + 1);
  DWORD_PTR copied = 0;
  if (!AskWindow(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), copied)) return {};
  return std::string(text.data(), copied < text.size() ? copied : text.size() - 1);
}

std::optional<std::string> ControlText(HWND dialog, int id) {
  HWND control = FindControl(dialog, id);
  if (!control) return std::nullopt;
  return WindowText(control);
}

ScreenRect WindowRectOnScreen(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace vsflip::uidriver
