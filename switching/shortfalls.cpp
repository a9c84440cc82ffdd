/*
 * Turns a switch's report into a list of what was left behind, passing over each part that says it
 * was switched. An empty list means that no part fell short.
 */
#include "switching/shortfalls.h"

#include "settings/settings_map.h"
#include "switching/switch_outcomes.h"

namespace vsflip {
namespace {

// InUse and ReadOnly are told by status alone, whatever step failed. A full disk is named only if
// the backup was the step that failed; at another step it gives NotWritten.
ShortfallReason ReasonFor(const PatchReport& report) {
  if (report.status == FileStatus::InUse) return ShortfallReason::InUse;
  if (report.status == FileStatus::ReadOnly) return ShortfallReason::ReadOnly;
  if (report.outcome == PatchOutcome::NoBackup && report.status == FileStatus::DiskFull) {
    return ShortfallReason::NoRoomForBackup;
  }
  return ShortfallReason::NotWritten;
}

}  // namespace

std::vector<Shortfall> Shortfalls(const SwitchReport& report) {
  std::vector<Shortfall> shortfalls;
  for (std::size_t i = 0; i < report.settings.size(); ++i) {
    if (report.settings[i].Switched()) continue;
    shortfalls.push_back({kSettingsMap[i].keyPath, kSettingsMap[i].valueName, "", ShortfallReason::NotWritten});
  }
  for (const SetupFileOutcome& file : report.setupFiles) {
    if (file.Switched()) continue;
    shortfalls.push_back({"", "", FileNameOf(file.path), ReasonFor(file.report)});
  }
  return shortfalls;
}

}  // namespace vsflip
