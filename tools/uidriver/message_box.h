#pragma once
// Reading and answering a message box of another process.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vsflip::uidriver {

struct MessageBoxContent {
  std::string caption;
  std::string text;
  std::vector<int> buttons;  // control IDs of its push buttons, in window order
};

/// What the message box shows; nothing when `box` is not a message box.
std::optional<MessageBoxContent> ReadMessageBox(HWND box);

/// Yes and No press the buttons IDYES (6) and IDNO (7); Ok presses the box's
/// only button, whatever its ID (systems differ there).
enum class Answer { Yes, No, Ok };

/// Presses the answer's button; false when the box has no such button (or,
/// for Ok, more than one).
bool AnswerMessageBox(HWND box, Answer answer);

}  // namespace vsflip::uidriver
