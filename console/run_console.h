#pragma once
// One run of vsflipcmd against the ports: the command line in, the exit
// code and the text for stdout and stderr out. No dialog, no question.

#include <functional>
#include <string>
#include <vector>

#include "console/ansi_to_utf8.h"
#include "console/exit_code.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace vsflip::console {

struct ConsoleRun {
  ExitCode exit = ExitCode::Done;
  std::string out;  // UTF-8
  std::string err;  // UTF-8
  /// The caller restarts Windows once the output is written: a restart may
  /// end the process before anything written after it gets out.
  bool restart = false;
};

/// `arguments` without the program's name. `switchStarting`, when given, is
/// called once just before `set` writes anything (see RunSet).
ConsoleRun RunConsole(const std::vector<std::string>& arguments, Registry& registry, FileSystem& files,
                      const CodePage& codePage, const AnsiToUtf8& toUtf8,
                      const std::function<void()>& switchStarting = {});

}  // namespace vsflip::console
