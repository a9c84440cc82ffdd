#pragma once
// What a switch did to each part, in the words both programs use: the
// command line prints it, and the event record of a switch names it, the
// same way whether the switch was made by `vsflipcmd set` or the dialog.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "settings/setting_values.h"
#include "switching/switch_standard.h"

namespace vsflip {

enum class PartOutcome {
  Switched,
  Already,   // it was on the standard before the switch, and was written again
  NotFound,  // not there, so left alone
  Failed,
};

struct PartResult {
  PartOutcome outcome = PartOutcome::NotFound;
  std::string reason;  // of a failure, in words
};

struct SetupFileResult {
  std::string path;
  PartResult result;
};

struct SwitchOutcomes {
  bool ntsc = false;
  std::array<PartResult, 9> settings{};     // in the order of the settings map
  std::vector<SetupFileResult> setupFiles;  // empty when the Windows directory is not known

  /// No part failed.
  bool Complete() const;
  /// Some part was written.
  bool Changed() const;
};

/// The outcome of each part of `report`; `before` is what the settings held
/// just before the switch, read with ReadSettingValues.
SwitchOutcomes OutcomesOf(const SwitchReport& report, const std::array<SettingValue, 9>& before, bool ntsc,
                          const CodePage& codePage);

/// "NTSC" or "PAL".
const char* StandardName(bool ntsc);

/// A setting as people find it: its key under HKLM and its value name.
std::string SettingName(std::size_t row);

/// A setup file's name without its folder.
std::string FileNameOf(const std::string& path);

/// "switched to PAL", "already PAL", "not found", "FAILED: <reason>".
std::string ResultText(const PartResult& result, bool ntsc);

}  // namespace vsflip
