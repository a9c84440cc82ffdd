#pragma once

#include <functional>

#include "platform/code_page.h"
#include "platform/registry.h"
#include "settings/settings_record.h"

namespace vsflip {

/// Writes the selected standard into every setting that detection found, in
/// the order of the settings map: the driver's setting, then the setup-file
/// step, then the suite's settings with both blank-frame paths pointed at the
/// standard's blank-frame file. Keys are opened (or created again if they
/// went missing) for each write and closed right after. Nothing is reported
/// or rolled back: a key that cannot be opened skips its setting, and a
/// failed write is ignored, except that where a setting writes the mode text
/// first, its own value is written only after that succeeded.
/// Both paths in `record` are replaced by their derived forms whatever was
/// found; the setup-file step runs whatever happened to the registry.
void ApplySettings(Registry& registry, SettingsRecord& record, const CodePage& codePage,
                   const std::function<void()>& setupFileStep);

}  // namespace vsflip
