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

bool IsHelp(const std::string& word) {
  return word == "/?" || word == "-?" || word == "-h" || word == "--help" || word == "/help";
}

// The option's name without its /, -- prefix; empty for a word that is no option.
std::string OptionName(const std::string& word) {
  if (word.size() > 2 && word.compare(0, 2, "--") == 0) return word.substr(2);
  if (word.size() > 1 && word[0] == '/') return word.substr(1);
  return {};
}

// Whole seconds from 0 to kMaxRestartDelay, digits only.
bool ParseDelay(const std::string& word, unsigned& seconds) {
  if (word.empty() || word.size() > 3 || !std::all_of(word.begin(), word.end(), [](unsigned char c) {
        return std::isdigit(c) != 0;
      })) {
    return false;
  }
  seconds = static_cast<unsigned>(std::stoul(word));
  return seconds <= kMaxRestartDelay;
}

bool Standard(const std::string& word, bool& ntsc) {
  if (word != "ntsc" && word != "pal") return false;
  ntsc = word == "ntsc";
  return true;
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& arguments) {
  Command command;
  // Known before anything else, so that even a usage error answers a script
  // that asked for JSON in JSON.
  command.json = std::any_of(arguments.begin(), arguments.end(),
                             [](const std::string& a) { return OptionName(Lower(a)) == "json"; });
  // Asking for help is never an error, whatever else stands beside it.
  if (std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) { return IsHelp(Lower(a)); })) {
    return command;
  }

  const auto error = [&command](std::string message) {
    command.error = std::move(message);
    return command;
  };

  bool delayGiven = false;
  bool versionAsked = false;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string word = Lower(arguments[i]);
    const std::string option = OptionName(word);
    if (option == "json") {
      // Taken above.
    } else if (option == "version") {
      versionAsked = true;
    } else if (option == "restart") {
      command.restart = true;
    } else if (option == "detect") {
      command.detect = true;
    } else if (option == "force-apps-closed") {
      command.forceAppsClosed = true;
    } else if (option == "msi-exit-codes") {
      command.msiExitCodes = true;
    } else if (option == "restart-delay") {
      if (i + 1 == arguments.size() || !ParseDelay(arguments[i + 1], command.restartDelay)) {
        return error("--restart-delay needs a number of seconds from 0 to " + std::to_string(kMaxRestartDelay));
      }
      delayGiven = true;
      ++i;
    } else if (!option.empty() || word.empty() || word[0] == '-') {
      return error("unknown option " + arguments[i]);
    } else {
      positional.push_back(word);
    }
  }

  const bool setOptions = command.restart || delayGiven || command.forceAppsClosed || command.msiExitCodes;
  if (versionAsked) {
    // `set pal --version` would leave a script unsure whether it switched.
    if (!positional.empty() || setOptions || command.detect) return error("--version takes nothing but --json");
    command.action = Command::Action::Version;
    return command;
  }
  if (positional.empty()) return error("no command given");
  const std::string& verb = positional[0];
  const char* const setOnly = "--restart, --restart-delay, --force-apps-closed and --msi-exit-codes belong to set";
  if (verb == "status") {
    if (positional.size() > 1) return error("status takes no standard: " + positional[1]);
    if (setOptions) return error(setOnly);
    if (command.detect) return error("--detect belongs to test");
    command.action = Command::Action::Status;
    return command;
  }
  if (verb == "test" || verb == "set") {
    if (positional.size() != 2) return error(verb + " needs one standard: ntsc or pal");
    if (!Standard(positional[1], command.ntsc)) return error("unknown standard " + positional[1]);
    if (verb == "test") {
      if (setOptions) return error(setOnly);
      // A detection rule reads "exit 0 with output" as detected; a JSON
      // document is output whatever the answer, so the two would always detect.
      if (command.detect && command.json) {
        return error("--detect and --json do not go together: a detection rule counts any output as detected");
      }
      command.action = Command::Action::Test;
      return command;
    }
    if (command.detect) return error("--detect belongs to test");
    // A delay alone would look as if it restarted Windows later; it would not.
    if (delayGiven && !command.restart) return error("--restart-delay needs --restart");
    if (command.forceAppsClosed && !command.restart) return error("--force-apps-closed needs --restart");
    command.action = Command::Action::Set;
    return command;
  }
  return error("unknown command " + verb);
}

}  // namespace vsflip::console
