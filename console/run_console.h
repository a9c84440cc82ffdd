#pragma once
// One run of vsflipcmd against the ports: the command line in, the exit
// code and the text for stdout and stderr out. No dialog, no question. A
// restart, when one is due, has been asked of the restarter by the time the
// run returns: Windows answers at once and restarts later.

#include <functional>
#include <string>
#include <vector>

#include "console/utf8_text.h"
#include "console/exit_code.h"
#include "platform/ports.h"

namespace vsflip::console {

struct ConsoleRun {
  ExitCode exit = ExitCode::Done;
  std::string out;  // UTF-8
  std::string err;  // UTF-8
};

/// `arguments` without the program's name. Only `set` takes the switch
/// lock, writes, records an event or restarts (see RunSet); `switchStarting`,
/// when given, is called once just before it writes anything.
ConsoleRun RunConsole(const std::vector<std::string>& arguments, Ports& ports, const AnsiToUtf8& toUtf8,
                      const std::function<void()>& switchStarting = {});

/// Running out of memory in `command` ("status", "test", "set"; null when
/// not known): only a switch may have been left partly made, so `set` says
/// so with exit code 1; the others exit with 7.
ConsoleRun OutOfMemoryRun(const char* command, bool json);

}  // namespace vsflip::console
