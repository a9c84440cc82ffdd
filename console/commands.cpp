#include "console/commands.h"

#include <utility>

#include "settings/standard.h"
#include "switching/switch.h"

namespace vsflip::console {
namespace {

// Asks for the restart, again while Windows answers that it is not ready
// (a session coming or going): a few tries, a second apart, given up at once
// when the process is about to be ended, as the other waits are.
unsigned long AskForRestart(Ports& ports, const SetOptions& options) {
  const std::string message = RestartMessage(options.ntsc);
  Restarter& restarter = ports.restarter;
  unsigned long answer = restarter.Restart(options.restartDelay, options.forceAppsClosed, message);
  for (int tries = 1; answer == kRestartNotReady && tries < kRestartNotReadyTries && !ports.waits.Stopped();
       ++tries) {
    restarter.Pause(kRestartNotReadyPause);
    answer = restarter.Restart(options.restartDelay, options.forceAppsClosed, message);
  }
  return answer;
}

}  // namespace

ExitCode StatusExit(const PartsReading& reading) {
  if (!reading.Installed()) return ExitCode::NotInstalled;
  return reading.Agree() ? ExitCode::Done : ExitCode::PartsDisagree;
}

ExitCode TestReport::Exit(bool detect) const {
  if (detect) return ExitCode::Done;
  if (!reading.Installed()) return ExitCode::NotInstalled;
  return OnStandard() ? ExitCode::Done : ExitCode::NotOnStandard;
}

TestReport TestOf(PartsReading reading, bool ntsc) {
  TestReport report;
  report.ntsc = ntsc;
  report.settingsOff = reading.SettingsOff(ntsc);
  report.filesOff = reading.SetupFilesOff(ntsc);
  report.reading = std::move(reading);
  return report;
}

ExitCode SetReport::Exit(bool msiExitCodes) const {
  switch (result.end) {
    case SwitchEnd::NotInstalled: return ExitCode::NotInstalled;
    case SwitchEnd::LockNotHeld: return ExitCode::AnotherSwitchRunning;
    case SwitchEnd::AccessRefused: return ExitCode::AccessRefused;
    case SwitchEnd::Written:
    case SwitchEnd::NothingToDo: break;
  }
  if (!result.Complete()) return ExitCode::PartlySwitched;
  if (msiExitCodes && result.Changed()) return restartStarted ? ExitCode::RestartStarted : ExitCode::RestartRequired;
  return restartError != 0 ? ExitCode::RestartRefused : ExitCode::Done;
}

std::string RestartMessage(bool ntsc) {
  return std::string("Telvio was switched to ") + StandardName(ntsc) +
         ". Windows restarts to finish the switch; please save your work.";
}

SetReport RunSet(Ports& ports, const SetOptions& options) {
  SetReport report;
  report.restartAsked = options.restart;
  report.restartDelay = options.restartDelay;
  SwitchRequest request;
  request.ntsc = options.ntsc;
  request.writing = options.switchStarting;
  report.result = Switch(ports, request);

  // Asked before anything is printed, so the output tells whether it was
  // started; Windows answers at once and restarts only after the delay. A
  // shutdown already under way (kShutdownInProgress) is no promise of a
  // restart: it counts as refused, so the engine still restarts when that
  // one does not.
  if (options.restart && report.result.Complete() && report.result.Changed()) {
    const unsigned long answer = AskForRestart(ports, options);
    report.restartStarted = answer == 0;
    report.restartError = answer;
  }
  return report;
}

}  // namespace vsflip::console
