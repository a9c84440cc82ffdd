#include "console/set_command.h"

#include "console/status_command.h"
#include "console/status_words.h"
#include "settings/detect_settings.h"
#include "settings/suite_access.h"
#include "switching/shortfalls.h"
#include "switching/switch_standard.h"

namespace vsflip::console {
namespace {

std::string ReasonWords(ShortfallReason reason, FileStatus status) {
  switch (reason) {
    case ShortfallReason::ReadOnly: return "read-only";
    case ShortfallReason::InUse: return "in use by another program";
    case ShortfallReason::NoRoomForBackup: return "no room on the disk for its backup";
    case ShortfallReason::NotWritten: break;
  }
  return std::string("not written: ") + Words(status);
}

PartResult Written(bool wasAlready) { return {wasAlready ? PartOutcome::Already : PartOutcome::Switched, ""}; }

PartResult SettingResult(const SettingOutcome& outcome, const SettingStatus& before, PartStandard target) {
  if (!outcome.found) return {PartOutcome::NotFound, ""};
  if (outcome.status != RegStatus::Ok) return {PartOutcome::Failed, Words(outcome.status)};
  return Written(before.value.found && before.standard == target);
}

PartResult FileResult(const SetupFileOutcome& outcome, const SetupFileStatus& before, bool ntsc) {
  if (outcome.report.outcome == PatchOutcome::NotOpened && outcome.report.status == FileStatus::NotFound) {
    return {PartOutcome::NotFound, ""};
  }
  if (outcome.Switched()) {
    const long long otherTokens = ntsc ? before.tokens.pal : before.tokens.ntsc;
    return Written(before.exists && before.tokens.status == FileStatus::Ok && otherTokens == 0);
  }
  // The shared words for why a setup file was left behind, asked of a
  // report that holds this file alone.
  SwitchReport alone;
  alone.setupFiles = {outcome};
  return {PartOutcome::Failed, ReasonWords(Shortfalls(alone).front().reason, outcome.report.status)};
}

}  // namespace

ExitCode SetReport::Exit() const {
  if (access == RegStatus::NotFound) return ExitCode::NotInstalled;
  if (access != RegStatus::Ok) return ExitCode::AccessRefused;
  return complete ? ExitCode::Done : ExitCode::PartlySwitched;
}

const char* AccessRefusedText() {
  return "Telvio's settings cannot be changed: either Telvio is not installed on this computer, or vsflipcmd "
         "was not started as an administrator. Nothing was changed.";
}

SetReport RunSet(Registry& registry, FileSystem& files, const CodePage& codePage, bool ntsc, bool restart,
                 const std::function<void()>& switchStarting) {
  SetReport report;
  report.ntsc = ntsc;
  report.access = CheckSuiteSettingsAccess(registry);
  if (report.access != RegStatus::Ok) return report;

  SettingsRecord record = DetectSettings(registry, codePage);
  const StatusReport before = ReadStatus(registry, files, codePage);
  record.m_bNtsc = ntsc;
  if (switchStarting) switchStarting();
  const SwitchReport switched = SwitchStandard(registry, files, codePage, record);

  const PartStandard target = ntsc ? PartStandard::Ntsc : PartStandard::Pal;
  for (std::size_t i = 0; i < switched.settings.size(); ++i) {
    report.settings[i] = SettingResult(switched.settings[i], before.settings[i], target);
  }
  // Both lists come from the same Windows directory, so the files pair up in
  // order; a file not looked at before counts as switched when rewritten.
  const SetupFileStatus notLookedAt;
  for (std::size_t i = 0; i < switched.setupFiles.size(); ++i) {
    const SetupFileOutcome& outcome = switched.setupFiles[i];
    const SetupFileStatus& fileBefore = i < before.setupFiles.size() ? before.setupFiles[i] : notLookedAt;
    report.setupFiles.push_back({outcome.path, FileResult(outcome, fileBefore, ntsc)});
  }
  report.complete = switched.Complete();
  report.restartAsked = restart;
  report.restart = restart && report.complete;
  return report;
}

}  // namespace vsflip::console
