#include "tools/uidriver/message_box.h"

#include <cstring>

#include "tools/uidriver/controls.h"
#include "tools/uidriver/window_search.h"
#include "tools/uidriver/window_text.h"

namespace vsflip::uidriver {
namespace {

std::vector<HWND> PushButtons(HWND box) {
  std::vector<HWND> buttons;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[16] = {};
    if (GetClassNameA(child, name, sizeof name) > 0 && std::strcmp(name, "Button") == 0) buttons.push_back(child);
  }
  return buttons;
}

}  // namespace

std::optional<MessageBoxContent> ReadMessageBox(HWND box) {
  if (!IsMessageBox(box)) return std::nullopt;
  MessageBoxContent content;
  content.caption = WindowText(box);
  content.text = ControlText(box, 0xFFFF).value_or("");
  for (HWND button : PushButtons(box)) content.buttons.push_back(GetDlgCtrlID(button));
  return content;
}

bool AnswerMessageBox(HWND box, Answer answer) {
  if (!IsMessageBox(box)) return false;
  if (answer == Answer::Ok) {
    std::vector<HWND> buttons = PushButtons(box);
    return buttons.size() == 1 && SendNotifyMessageA(buttons.front(), BM_CLICK, 0, 0);
  }
  return Click(box, answer == Answer::Yes ? IDYES : IDNO);
}

}  // namespace vsflip::uidriver
