#pragma once
// Which standard one part of the machine (a setting, a setup file) is on, as
// far as its content says.

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "settings/setting_values.h"
#include "settings/settings_map.h"
#include "setupfile/token_count.h"

namespace vsflip {

enum class PartStandard {
  Ntsc,
  Pal,
  Mixed,       // a setup file holding tokens of both standards
  Other,       // a mode text or picture format that is neither standard's
  None,        // says nothing: a setup file without tokens, a blank frame of one's own
  Unreadable,  // a setup file that is there but cannot be read
};

/// "NTSC", "PAL", "mixed", "other", "none", "unreadable".
const char* Name(PartStandard standard);

/// A found setting: its mode text or picture format exactly as a switch
/// writes it, or its blank-frame path naming a standard's blank-frame file
/// (a Windows file name, so in any letter case).
PartStandard StandardOf(const SettingRow& row, const SettingValue& value, const CodePage& codePage);

/// A setup file that is there.
PartStandard StandardOf(const TokenCount& tokens);

/// No part mixed, other or unreadable, and no two parts on different
/// standards; parts that say nothing agree with every other.
bool Agree(const std::vector<PartStandard>& parts);

}  // namespace vsflip
