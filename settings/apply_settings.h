#pragma once

#include <functional>

#include "platform/code_page.h"
#include "platform/registry.h"
#include "settings/settings_record.h"

namespace vsflip {

/// Writes the selected standard into every found setting in map order, the
/// setup-file step running after the first; both blank-frame paths in
/// `record` become the standard's. Keys are created again if they went
/// missing. Failures skip the setting silently; nothing is rolled back.
void ApplySettings(Registry& registry, SettingsRecord& record, const CodePage& codePage,
                   const std::function<void()>& setupFileStep);

}  // namespace vsflip
