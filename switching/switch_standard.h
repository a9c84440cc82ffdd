#pragma once
// One switch of the whole machine to the selected standard, as OK in the
// dialog and `set` on the command line make it, and what became of each part.

#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "settings/apply_settings.h"
#include "settings/settings_record.h"
#include "setupfile/setup_files.h"

namespace vsflip {

struct SwitchReport {
  SettingOutcomes settings;                 // in the order of the settings map
  std::vector<SetupFileOutcome> setupFiles;  // empty when the Windows directory is not known

  /// Every found setting written and every setup file that exists rewritten.
  bool Complete() const;
};

/// Writes `record`'s standard into every found setting and rewrites the setup
/// files after the first setting, as the settings map orders it.
SwitchReport SwitchStandard(Registry& registry, FileSystem& files, const CodePage& codePage, SettingsRecord& record);

}  // namespace vsflip
