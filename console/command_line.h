#pragma once
// vsflipcmd's command line. Windows users write options as /json or --json,
// in any letter case; /?, -h and --help ask for the usage.

#include <string>
#include <vector>

namespace vsflip::console {

struct Command {
  enum class Action { Help, Status, Set };
  Action action = Action::Help;
  bool ntsc = false;     // set: the standard asked for
  bool restart = false;  // set: restart Windows after a complete switch
  bool json = false;
  std::string error;     // not empty: a usage error, saying what was wrong
};

/// `arguments` without the program's name.
Command ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace vsflip::console
