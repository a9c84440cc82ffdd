#include "tools/uidriver/command_line.h"

#include <cstdlib>

namespace vsflip::uidriver {
namespace {

bool ParseNumber(const std::string& text, long long& number) {
  if (text.empty()) return false;
  char* end = nullptr;
  number = std::strtoll(text.c_str(), &end, 0);
  return end && *end == '\0' && number >= 0;
}

}  // namespace

const char kUsage[] =
    "Usage: uidriver [SELECTORS] [--timeout MS] COMMAND [ARGUMENT]\n"
    "\n"
    "Selectors (windows of the dialog class #32770):\n"
    "  --pid N          only windows of this Windows process\n"
    "  --title TEXT     only windows with this caption\n"
    "  --control ID     only windows that have a control of this ID\n"
    "\n"
    "Commands (each waits at most --timeout, 10000 ms by default):\n"
    "  dialog             wait for a visible dialog that is no message box; print\n"
    "                     pid=, left=, top=, width=, height=, title=\n"
    "  text ID            print the text of the dialog's control ID\n"
    "  checked ID         print 1 when the dialog's button ID is checked, else 0\n"
    "  click ID           click the dialog's button ID\n"
    "  messagebox         wait for a message box; print pid=, caption=, text=\n"
    "  answer yes|no|ok   wait for a message box, print it, press the answer and\n"
    "                     wait until it has gone\n"
    "  wait-exit          wait until the process of --pid ends; print exit=CODE\n"
    "\n"
    "Exit status: 0 done, 1 not found or not done in time, 2 bad command line.\n";

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
  CommandLine line;
  std::size_t i = 0;
  for (; i < arguments.size() && arguments[i].rfind("--", 0) == 0; i += 2) {
    const std::string& option = arguments[i];
    if (i + 1 >= arguments.size()) {
      error = option + " needs a value";
      return std::nullopt;
    }
    const std::string& value = arguments[i + 1];
    long long number = 0;
    if (option == "--title") {
      line.query.title = value;
    } else if (option != "--pid" && option != "--control" && option != "--timeout") {
      error = "unknown option " + option;
      return std::nullopt;
    } else if (!ParseNumber(value, number)) {
      error = option + " needs a number, not " + value;
      return std::nullopt;
    } else if (option == "--pid") {
      line.query.processId = static_cast<DWORD>(number);
    } else if (option == "--control") {
      line.query.controlId = static_cast<int>(number);
    } else {
      line.timeout = Millis(number);
    }
  }
  if (i >= arguments.size()) {
    error = "no command";
    return std::nullopt;
  }
  line.command = arguments[i];
  line.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());

  static const struct {
    const char* name;
    std::size_t arguments;
  } kCommands[] = {{"dialog", 0}, {"text", 1},   {"checked", 1},  {"click", 1},
                   {"messagebox", 0}, {"answer", 1}, {"wait-exit", 0}};
  for (const auto& command : kCommands) {
    if (line.command != command.name) continue;
    if (line.arguments.size() != command.arguments) {
      error = line.command + " takes " + std::to_string(command.arguments) + " argument(s)";
      return std::nullopt;
    }
    if (line.command == "wait-exit" && line.query.processId == 0) {
      error = "wait-exit needs --pid";
      return std::nullopt;
    }
    return line;
  }
  error = "unknown command " + line.command;
  return std::nullopt;
}

}  // namespace vsflip::uidriver
