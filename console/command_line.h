#pragma once
// vsflipcmd's command line. Windows users write options as /json or --json,
// in any letter case; /?, -?, -h and --help ask for the usage, /version or
// --version (alone, or with --json) for the program's version.

#include <string>
#include <vector>

namespace vsflip::console {

/// The longest --restart-delay, in seconds.
constexpr unsigned kMaxRestartDelay = 600;

struct Command {
  enum class Action { Help, Version, Status, Test, Set };
  Action action = Action::Help;
  bool ntsc = false;          // test, set: the standard named
  bool detect = false;        // test: the detection-rule form
  bool restart = false;       // set: restart Windows after a complete switch that changed something
  unsigned restartDelay = 0;  // set --restart: seconds before the restart
  bool forceAppsClosed = false;  // set --restart: programs are closed without asking to save
  bool msiExitCodes = false;  // set: Windows Installer's exit codes
  bool json = false;          // also set beside a usage error, so the error comes as JSON
  std::string error;          // not empty: a usage error, saying what was wrong
};

/// `arguments` without the program's name.
Command ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace vsflip::console
