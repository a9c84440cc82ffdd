#include "console/command_line.h"

#include <algorithm>
#include <cctype>

namespace vsflip::console {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool IsHelp(const std::string& word) { return word == "/?" || word == "-h" || word == "--help" || word == "/help"; }

// The option's name without its /, -- prefix; empty for a word that is no option.
std::string OptionName(const std::string& word) {
  if (word.size() > 2 && word.compare(0, 2, "--") == 0) return word.substr(2);
  if (word.size() > 1 && word[0] == '/') return word.substr(1);
  return {};
}

Command Error(std::string message) {
  Command command;
  command.error = std::move(message);
  return command;
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& arguments) {
  // Asking for help is never an error, whatever else stands beside it.
  if (std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) { return IsHelp(Lower(a)); })) {
    return Command{};
  }

  Command command;
  std::vector<std::string> positional;
  for (const std::string& argument : arguments) {
    const std::string word = Lower(argument);
    const std::string option = OptionName(word);
    if (option == "json") {
      command.json = true;
    } else if (option == "restart") {
      command.restart = true;
    } else if (!option.empty() || word.empty() || word[0] == '-') {
      return Error("unknown option " + argument);
    } else {
      positional.push_back(word);
    }
  }

  if (positional.empty()) return Error("no command given");
  const std::string& verb = positional[0];
  if (verb == "status") {
    if (positional.size() > 1) return Error("status takes no standard: " + positional[1]);
    if (command.restart) return Error("--restart belongs to set");
    command.action = Command::Action::Status;
    return command;
  }
  if (verb == "set") {
    if (positional.size() != 2) return Error("set needs one standard: ntsc or pal");
    if (positional[1] != "ntsc" && positional[1] != "pal") return Error("unknown standard " + positional[1]);
    command.action = Command::Action::Set;
    command.ntsc = positional[1] == "ntsc";
    return command;
  }
  return Error("unknown command " + verb);
}

}  // namespace vsflip::console
