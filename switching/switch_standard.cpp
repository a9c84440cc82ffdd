/*
 * Applies one standard to settings and setup files, handing the file rewrite to ApplySettings as a
 * callback, and gathers both outcomes in one report.
 */
#include "switching/switch_standard.h"

#include <algorithm>

namespace vsflip {

bool SwitchReport::Complete() const {
  return std::all_of(settings.begin(), settings.end(), [](const SettingOutcome& s) { return s.Switched(); }) &&
         std::all_of(setupFiles.begin(), setupFiles.end(), [](const SetupFileOutcome& f) { return f.Switched(); });
}

SwitchReport SwitchStandard(Registry& registry, FileSystem& files, const CodePage& codePage, SettingsRecord& record) {
  SwitchReport report;
  // Read before ApplySettings is handed the record.
  const bool ntsc = record.m_bNtsc;
  report.settings =
      ApplySettings(registry, record, codePage, [&] { report.setupFiles = PatchSetupFiles(files, ntsc, codePage); });
  return report;
}

}  // namespace vsflip
