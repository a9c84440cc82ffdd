#include "console/set_command.h"

#include <chrono>
#include <string_view>

#include "console/status_command.h"
#include "console/test_command.h"
#include "platform/waits_for_others.h"
#include "settings/detect_settings.h"
#include "settings/suite_access.h"
#include "switching/switch_event.h"
#include "switching/switch_standard.h"

namespace vsflip::console {
namespace {

// What `status` found, as a set that had nothing to do reports it.
SwitchOutcomes AlreadyThere(const StatusReport& status, bool ntsc) {
  SwitchOutcomes parts;
  parts.ntsc = ntsc;
  const auto already = [](bool there) { return PartResult{there ? PartOutcome::Already : PartOutcome::NotFound, ""}; };
  for (std::size_t i = 0; i < status.settings.size(); ++i) parts.settings[i] = already(status.settings[i].value.found);
  for (const SetupFileStatus& file : status.setupFiles) parts.setupFiles.push_back({file.path, already(file.exists)});
  return parts;
}

// Reads again, since a switch that ended while this one waited for the lock
// may have done its work, and what is written next starts from its values;
// then switches and records the event, all before the lock is let go.
void SwitchHoldingTheLock(Registry& registry, FileSystem& files, const CodePage& codePage, EventLog& log,
                          const SetOptions& options, SetReport& report) {
  const StatusReport status = ReadStatus(registry, files, codePage);
  if (OnStandard(status, options.ntsc)) {
    report.nothingToDo = true;
    report.parts = AlreadyThere(status, options.ntsc);
    return;
  }
  std::array<SettingValue, 9> before;
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = status.settings[i].value;
  SettingsRecord record = DetectSettings(registry, codePage);
  record.m_bNtsc = options.ntsc;
  if (options.switchStarting) options.switchStarting();
  const SwitchReport switched = SwitchStandard(registry, files, codePage, record);
  report.parts = OutcomesOf(switched, before, options.ntsc, codePage);
  Record(log, EventOf(report.parts));
}

// Asks for the restart, again while Windows answers that it is not ready
// (a session coming or going): a few tries, a second apart, given up at once
// when the process is about to be ended, as the other waits are.
unsigned long AskForRestart(Restarter& restarter, const SetOptions& options) {
  const std::string message = RestartMessage(options.ntsc);
  unsigned long answer = restarter.Restart(options.restartDelay, options.forceAppsClosed, message);
  for (int tries = 1; answer == kRestartNotReady && tries < kRestartNotReadyTries && !WaitingForOthersStopped();
       ++tries) {
    restarter.Pause(kRestartNotReadyPause);
    answer = restarter.Restart(options.restartDelay, options.forceAppsClosed, message);
  }
  return answer;
}

}  // namespace

ExitCode SetReport::Exit(bool msiExitCodes) const {
  if (access == RegStatus::NotFound) return ExitCode::NotInstalled;
  if (Blocked()) return ExitCode::AnotherSwitchRunning;
  if (Refused()) return ExitCode::AccessRefused;
  if (!Complete()) return ExitCode::PartlySwitched;
  if (msiExitCodes && Changed()) return restartStarted ? ExitCode::RestartStarted : ExitCode::RestartRequired;
  return restartError != 0 ? ExitCode::RestartRefused : ExitCode::Done;
}

const char* NotInstalledText() {
  return "Telvio is not installed: its common key HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common "
         "(32-bit view) was not found. Nothing was changed.";
}

const char* AccessRefusedText() {
  return "Access to Telvio's settings was refused: start vsflipcmd as an administrator (elevated). "
         "Nothing was changed.";
}

std::string AnotherSwitchText(const SwitchLockAttempt& attempt) {
  // Whoever gets here passed the access check on the suite's common key, so
  // elevation is not what is missing: any program may make an object of the
  // lock's name in the global namespace, and keep it as long as it runs.
  const std::wstring_view wideName = kSwitchLockName;  // ASCII
  const std::string holder = "another program holds the name of the switch lock (" +
                             std::string(wideName.begin(), wideName.end()) +
                             "), an unfinished switch or something else. ";
  const std::string findOut =
      "A restart of Windows frees the name; should the switch still be refused right after one, a program "
      "started with Windows holds it. Nothing was changed.";
  if (attempt.result == SwitchLockResult::Failed) {
    return "The switch lock could not be opened (Windows error " + std::to_string(attempt.error) + "): " + holder +
           findOut;
  }
  return "The switch lock was still held after " +
         std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kSwitchLockWait).count()) +
         " seconds: another switch of the television standard is running on this computer, or " + holder +
         "Try again when it has ended. " + findOut;
}

std::string RestartMessage(bool ntsc) {
  return std::string("Telvio was switched to ") + StandardName(ntsc) +
         ". Windows restarts to finish the switch; please save your work.";
}

SetReport RunSet(Registry& registry, FileSystem& files, const CodePage& codePage, EventLog& log,
                 Restarter& restarter, SwitchLock& lock, const SetOptions& options) {
  SetReport report;
  report.ntsc = options.ntsc;
  report.parts.ntsc = options.ntsc;
  report.restartAsked = options.restart;
  report.restartDelay = options.restartDelay;

  // Decided on reading alone, before the access check and the lock: a
  // machine already on the standard needs nothing that would call for
  // rights, nor waits for another switch.
  const StatusReport first = ReadStatus(registry, files, codePage);
  if (OnStandard(first, options.ntsc)) {
    report.nothingToDo = true;
    report.parts = AlreadyThere(first, options.ntsc);
    return report;
  }

  report.access = CheckSuiteSettingsAccess(registry);
  if (report.Refused()) {
    Record(log, RefusedEvent(options.ntsc, report.access == RegStatus::NotFound ? NotInstalledText()
                                                                                : AccessRefusedText()));
    return report;
  }

  {
    const SwitchLockHold hold(lock, kSwitchLockWait);
    report.lock = hold.Attempt();
    if (!hold.Held()) {
      // A switch that was asked for and not made is worth an administrator's
      // attention, as a refused one is.
      Record(log, RefusedEvent(options.ntsc, AnotherSwitchText(report.lock)));
      return report;
    }
    SwitchHoldingTheLock(registry, files, codePage, log, options, report);
  }

  // Asked before anything is printed, so the output tells whether it was
  // started; Windows answers at once and restarts only after the delay. A
  // shutdown already under way (kShutdownInProgress) is no promise of a
  // restart: it counts as refused, so the engine still restarts when that
  // one does not.
  if (options.restart && report.Complete() && report.Changed()) {
    const unsigned long answer = AskForRestart(restarter, options);
    report.restartStarted = answer == 0;
    report.restartError = answer;
  }
  return report;
}

}  // namespace vsflip::console
