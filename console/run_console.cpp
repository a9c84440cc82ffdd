#include "console/run_console.h"

#include <new>

#include "console/command_line.h"
#include "console/commands.h"
#include "console/json_output.h"
#include "console/text_output.h"

namespace vsflip::console {
namespace {

const char* CommandName(Command::Action action) {
  switch (action) {
    case Command::Action::Help: return "help";
    case Command::Action::Version: return "version";
    case Command::Action::Status: return "status";
    case Command::Action::Test: return "test";
    case Command::Action::Set: return "set";
  }
  return nullptr;
}

ConsoleRun RunCommand(const Command& command, Ports& ports, const AnsiToUtf8& toUtf8,
                      const std::function<void()>& switchStarting) {
  ConsoleRun run;
  switch (command.action) {
    case Command::Action::Help:
      run.out = command.json ? HelpJson() : UsageText();
      break;
    case Command::Action::Version:
      run.out = command.json ? VersionJson() : VersionText();
      break;
    case Command::Action::Status: {
      const PartsReading reading = ReadParts(ports.registry, ports.files, ports.codePage);
      run.exit = StatusExit(reading);
      run.out = command.json ? StatusJson(reading, toUtf8) : StatusText(reading, toUtf8);
      break;
    }
    case Command::Action::Test: {
      const TestReport report = TestOf(ReadParts(ports.registry, ports.files, ports.codePage), command.ntsc);
      run.exit = report.Exit(command.detect);
      run.out = command.json ? TestJson(report, command.detect, toUtf8) : TestText(report, command.detect, toUtf8);
      break;
    }
    case Command::Action::Set: {
      const SetReport report = RunSet(
          ports, SetOptions{command.ntsc, command.restart, command.restartDelay, command.forceAppsClosed, switchStarting});
      run.exit = report.Exit(command.msiExitCodes);
      // A refusal is an error for people, but the document a script parses.
      std::string& stream = report.result.Refused() && !command.json ? run.err : run.out;
      stream = command.json ? SetJson(report, command.msiExitCodes, toUtf8) : SetText(report, toUtf8);
      break;
    }
  }
  return run;
}

}  // namespace

ConsoleRun OutOfMemoryRun(const char* command, bool json) {
  const bool set = command != nullptr && std::string(command) == "set";
  const std::string error = set               ? "out of memory; the switch may have been left partly made"
                           : command != nullptr ? "out of memory; nothing was changed"
                                                : "out of memory";
  ConsoleRun run;
  run.exit = set ? ExitCode::PartlySwitched : ExitCode::OutOfMemory;
  if (json) {
    run.out = ErrorJson(command, error, run.exit);
  } else {
    run.err = "vsflipcmd: " + error + "\n";
  }
  return run;
}

ConsoleRun RunConsole(const std::vector<std::string>& arguments, Ports& ports, const AnsiToUtf8& toUtf8,
                      const std::function<void()>& switchStarting) {
  const Command command = ParseCommandLine(arguments);
  if (!command.error.empty()) {
    ConsoleRun run;
    run.exit = ExitCode::UsageError;
    // One line for the person who wrote the command line, as Windows' own
    // tools answer; a script that asked for JSON still finds its one document
    // on standard output.
    if (command.json) run.out = ErrorJson(nullptr, command.error, run.exit);
    run.err = UsageErrorText(command.error);
    return run;
  }
  try {
    return RunCommand(command, ports, toUtf8, switchStarting);
  } catch (const std::bad_alloc&) {
    return OutOfMemoryRun(CommandName(command.action), command.json);
  }
}

}  // namespace vsflip::console
