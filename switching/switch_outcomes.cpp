/*
 * Turns the raw report of a switch into one outcome per part, with the words for it. OutcomesOf
 * goes through the settings and then the setup files; FileResult classes each file and ReasonWords
 * phrases a failure. Complete and Changed only read the finished outcomes. One row index addresses
 * the report, the values read before the switch and the settings map, so all three must keep the
 * same order.
 */
#include "switching/switch_outcomes.h"

#include <algorithm>

#include "switching/part_standard.h"
#include "switching/shortfalls.h"
#include "switching/status_words.h"

namespace vsflip {
namespace {

std::string ReasonWords(ShortfallReason reason, FileStatus status) {
  switch (reason) {
    case ShortfallReason::ReadOnly: return "read-only";
    case ShortfallReason::InUse: return "in use by another program";
    case ShortfallReason::NoRoomForBackup: return "no room on the disk for its backup";
    // Leaves the switch for the general wording below, which adds the file status because this
    // reason alone does not say what went wrong.
    case ShortfallReason::NotWritten: break;
  }
  return std::string("not written: ") + Words(status);
}

PartResult Written(bool wasAlready) { return {wasAlready ? PartOutcome::Already : PartOutcome::Switched, ""}; }

PartResult FileResult(const SetupFileOutcome& outcome) {
  // A missing file is told apart before anything else, so that it counts as NotFound and does not
  // make Complete false.
  if (outcome.report.outcome == PatchOutcome::NotOpened && outcome.report.status == FileStatus::NotFound) {
    return {PartOutcome::NotFound, ""};
  }
  // A rewrite that turned no token held nothing of the other standard.
  if (outcome.Switched()) return Written(outcome.report.replacements == 0);
  // The shared words for why a setup file was left behind, asked of a
  // report that holds this file alone.
  SwitchReport alone;
  alone.setupFiles = {outcome};
  // front() needs at least one entry, so Shortfalls must list every file that gets this far: one
  // that is neither missing nor switched.
  return {PartOutcome::Failed, ReasonWords(Shortfalls(alone).front().reason, outcome.report.status)};
}

}  // namespace

bool SwitchOutcomes::Complete() const {
  const auto failed = [](const PartResult& part) { return part.outcome == PartOutcome::Failed; };
  return std::none_of(settings.begin(), settings.end(), failed) &&
         std::none_of(setupFiles.begin(), setupFiles.end(), [&](const SetupFileResult& f) { return failed(f.result); });
}

bool SwitchOutcomes::Changed() const {
  // Already counts as written, because such a part was written again.
  const auto written = [](const PartResult& part) {
    return part.outcome == PartOutcome::Switched || part.outcome == PartOutcome::Already;
  };
  return std::any_of(settings.begin(), settings.end(), written) ||
         std::any_of(setupFiles.begin(), setupFiles.end(), [&](const SetupFileResult& f) { return written(f.result); });
}

SwitchOutcomes OutcomesOf(const SwitchReport& report, const std::array<SettingValue, 9>& before, bool ntsc,
                          const CodePage& codePage) {
  SwitchOutcomes outcomes;
  outcomes.ntsc = ntsc;
  const PartStandard target = ntsc ? PartStandard::Ntsc : PartStandard::Pal;
  for (std::size_t i = 0; i < report.settings.size(); ++i) {
    const SettingOutcome& setting = report.settings[i];
    // A setting that was not found keeps the default outcome, NotFound.
    if (!setting.found) continue;
    if (setting.status != RegStatus::Ok) {
      outcomes.settings[i] = {PartOutcome::Failed, Words(setting.status)};
    } else {
      // A setting absent from `before` but found by the switch counts as Switched. With ntsc true,
      // a value that was on NTSC gives Already and one on PAL gives Switched.
      outcomes.settings[i] =
          Written(before[i].found && StandardOf(kSettingsMap[i], before[i], codePage) == target);
    }
  }
  for (const SetupFileOutcome& file : report.setupFiles) outcomes.setupFiles.push_back({file.path, FileResult(file)});
  return outcomes;
}

const char* StandardName(bool ntsc) { return ntsc ? "NTSC" : "PAL"; }

std::string SettingName(std::size_t row) {
  return std::string("HKLM\\") + kSettingsMap[row].keyPath + " [" + kSettingsMap[row].valueName + "]";
}

// Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
// returned.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

std::string ResultText(const PartResult& result, bool ntsc) {
  switch (result.outcome) {
    case PartOutcome::Switched: return std::string("switched to ") + StandardName(ntsc);
    case PartOutcome::Already: return std::string("already ") + StandardName(ntsc);
    case PartOutcome::NotFound: return "not found";
    case PartOutcome::Failed: return "FAILED: " + result.reason;
  }
  return "?";
}

}  // namespace vsflip
