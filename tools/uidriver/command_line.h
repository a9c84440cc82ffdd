#pragma once
// The console driver's command line: window selectors, a bound, one command.

#include <optional>
#include <string>
#include <vector>

#include "tools/uidriver/poll.h"
#include "tools/uidriver/window_search.h"

namespace vsflip::uidriver {

struct CommandLine {
  WindowQuery query;
  Millis timeout{10000};
  std::string command;
  std::vector<std::string> arguments;
};

/// Nothing when the arguments do not form a command line; `error` says why.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);

extern const char kUsage[];

}  // namespace vsflip::uidriver
