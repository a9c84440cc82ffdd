// Console front of the UI driver, for shell scripts and the demo.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/uidriver/command_line.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/message_box.h"
#include "tools/uidriver/process_wait.h"
#include "tools/uidriver/window_search.h"
#include "tools/uidriver/window_text.h"

namespace vsflip::uidriver {
namespace {

constexpr int kDone = 0;
constexpr int kNotDone = 1;
constexpr int kBadCommandLine = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "uidriver: %s\n", message.c_str());
  return kNotDone;
}

DWORD ProcessOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

int ControlId(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 0)); }

HWND WaitForKind(CommandLine& line, WindowKind kind) {
  line.query.kind = kind;
  return WaitForWindow(line.query, line.timeout);
}

void PrintMessageBox(HWND box) {
  MessageBoxContent content = ReadMessageBox(box).value_or(MessageBoxContent{});
  std::printf("pid=%lu\ncaption=%s\ntext=%s\n", ProcessOf(box), content.caption.c_str(), content.text.c_str());
}

int WaitExit(const CommandLine& line) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, line.query.processId);
  if (!process) {
    // Gone before we looked: ended, with an exit code no one can read now.
    std::printf("exit=unknown\n");
    return kDone;
  }
  std::optional<DWORD> code = WaitForExit(process, line.timeout);
  CloseHandle(process);
  if (!code) return Fail("the process still runs");
  std::printf("exit=%lu\n", *code);
  return kDone;
}

int Run(CommandLine& line) {
  if (line.command == "wait-exit") return WaitExit(line);

  if (line.command == "messagebox" || line.command == "answer") {
    HWND box = WaitForKind(line, WindowKind::MessageBox);
    if (!box) return Fail("no message box appeared");
    PrintMessageBox(box);
    if (line.command == "messagebox") return kDone;
    const std::string& word = line.arguments[0];
    if (word != "yes" && word != "no" && word != "ok") return Fail("answer yes, no or ok, not " + word);
    Answer answer = word == "yes" ? Answer::Yes : word == "no" ? Answer::No : Answer::Ok;
    if (!AnswerMessageBox(box, answer)) return Fail("the message box has no " + word + " button");
    return WaitForWindowGone(box, line.timeout) ? kDone : Fail("the message box stayed");
  }

  HWND dialog = WaitForKind(line, WindowKind::Dialog);
  if (!dialog) return Fail("no dialog appeared");
  if (line.command == "dialog") {
    ScreenRect rect = WindowRectOnScreen(dialog);
    std::printf("pid=%lu\nleft=%ld\ntop=%ld\nwidth=%ld\nheight=%ld\ntitle=%s\n", ProcessOf(dialog), rect.left,
                rect.top, rect.width, rect.height, WindowText(dialog).c_str());
    return kDone;
  }
  int id = ControlId(line.arguments[0]);
  if (line.command == "text") {
    std::optional<std::string> text = ControlText(dialog, id);
    if (!text) return Fail("no control " + line.arguments[0]);
    std::printf("%s\n", text->c_str());
    return kDone;
  }
  if (line.command == "checked") {
    std::optional<bool> checked = IsChecked(dialog, id);
    if (!checked) return Fail("no button " + line.arguments[0]);
    std::printf("%d\n", *checked ? 1 : 0);
    return kDone;
  }
  return Click(dialog, id) ? kDone : Fail("no button " + line.arguments[0]);
}

}  // namespace
}  // namespace vsflip::uidriver

int main(int argc, char** argv) {
  using namespace vsflip::uidriver;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty() || arguments[0] == "--help") {
    std::fputs(kUsage, arguments.empty() ? stderr : stdout);
    return arguments.empty() ? kBadCommandLine : kDone;
  }
  std::string error;
  std::optional<CommandLine> line = ParseCommandLine(arguments, error);
  if (!line) {
    std::fprintf(stderr, "uidriver: %s\n\n%s", error.c_str(), kUsage);
    return kBadCommandLine;
  }
  int status = Run(*line);
  std::fflush(stdout);
  return status;
}
