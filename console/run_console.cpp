#include "console/run_console.h"

#include "console/command_line.h"
#include "console/json_output.h"
#include "console/set_command.h"
#include "console/status_command.h"
#include "console/text_output.h"

namespace vsflip::console {

ConsoleRun RunConsole(const std::vector<std::string>& arguments, Registry& registry, FileSystem& files,
                      const CodePage& codePage, const AnsiToUtf8& toUtf8,
                      const std::function<void()>& switchStarting) {
  ConsoleRun run;
  const Command command = ParseCommandLine(arguments);
  if (!command.error.empty()) {
    run.exit = ExitCode::UsageError;
    run.err = "vsflipcmd: " + command.error + "\n\n" + UsageText();
    return run;
  }

  switch (command.action) {
    case Command::Action::Help:
      run.out = UsageText();
      break;
    case Command::Action::Status: {
      const StatusReport report = ReadStatus(registry, files, codePage);
      run.exit = report.Exit();
      run.out = command.json ? StatusJson(report, toUtf8) : StatusText(report, toUtf8);
      break;
    }
    case Command::Action::Set: {
      const SetReport report = RunSet(registry, files, codePage, command.ntsc, command.restart, switchStarting);
      run.exit = report.Exit();
      run.restart = report.restart;
      // A refusal is an error for people, but the document a script parses.
      std::string& stream = report.access != RegStatus::Ok && !command.json ? run.err : run.out;
      stream = command.json ? SetJson(report, toUtf8) : SetText(report, toUtf8);
      break;
    }
  }
  return run;
}

}  // namespace vsflip::console
