#pragma once
// Writing the chosen standard into the settings detection found.

#include <cstddef>
#include <string>

#include "platform/code_page.h"
#include "platform/registry.h"
#include "settings/settings_record.h"

namespace vsflip {

/// The blank-frame path for the chosen standard: the directory of `path` up
/// to and including its last backslash, followed by the standard's
/// blank-frame file name. The old file name is dropped whole. A path without
/// a backslash, or an empty one, gives the bare file name. A backslash byte
/// that is the second byte of a double-byte character is no separator.
std::string DeriveBlankFramePath(const std::string& path, bool ntsc, const CodePage& codePage);

/// The same for a path in UTF-16, where every backslash unit is a separator.
std::u16string DeriveBlankFramePath(const std::u16string& path, bool ntsc);

/// Opens the suite's common key with full access and closes it at once: Ok
/// where the caller may change the suite's settings, NotFound where the suite
/// is not installed, another status where the caller lacks the rights.
RegStatus CheckSuiteSettingsAccess(Registry& registry);

/// Writes `record`'s standard into row `row` (0 to 8) of the settings map,
/// which detection found: its key is created again if it went missing. A
/// blank-frame row gets its path made the standard's (DeriveBlankFramePath);
/// a path held in UTF-16 is written in UTF-16, every other one in the very
/// bytes it was read in. Returns the first failure, after which the row's
/// remaining values are skipped; nothing is rolled back.
RegStatus WriteSetting(Registry& registry, const SettingsRecord& record, std::size_t row, const CodePage& codePage);

}  // namespace vsflip
