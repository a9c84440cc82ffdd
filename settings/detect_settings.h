#pragma once

#include "platform/code_page.h"
#include "platform/registry.h"
#include "settings/settings_record.h"

namespace vsflip {

/// Reads the nine settings and fills the whole record: a setting counts as
/// found when its key opens for reading and its value's data fits the buffer
/// of its row, whatever its type. PAL is selected only when the common
/// setting holds exactly "PAL"; anything else, or no such setting, selects
/// NTSC. A blank-frame path that `codePage` cannot carry is kept in UTF-16
/// too. Reports nothing.
SettingsRecord DetectSettings(Registry& registry, const CodePage& codePage);

}  // namespace vsflip
