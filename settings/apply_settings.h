#pragma once

#include <array>
#include <functional>

#include "platform/code_page.h"
#include "platform/registry.h"
#include "settings/settings_record.h"

namespace vsflip {

/// What became of one of the nine settings: Ok when every value of a found
/// setting was written (or when it was not found and so left alone), else the
/// first failure, after which the setting's remaining values are skipped.
struct SettingOutcome {
  bool found = false;
  RegStatus status = RegStatus::Ok;

  bool Switched() const { return !found || status == RegStatus::Ok; }
};

/// One outcome per setting, in the order of the settings map.
using SettingOutcomes = std::array<SettingOutcome, 9>;

/// Writes the selected standard into every found setting in map order, the
/// setup-file step running after the first; both blank-frame paths in
/// `record` become the standard's, a path held in UTF-16 written in UTF-16.
/// Keys are created again if they went missing. A failure skips the rest of
/// its setting only; nothing is rolled back.
SettingOutcomes ApplySettings(Registry& registry, SettingsRecord& record, const CodePage& codePage,
                              const std::function<void()>& setupFileStep);

}  // namespace vsflip
