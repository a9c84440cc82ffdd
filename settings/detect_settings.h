#pragma once
// Reading the nine settings as they stand, and what detection makes of them
// when the dialog opens: which exist, the standard selected and the two
// blank-frame paths.

#include <array>
#include <cstdint>
#include <string>

#include "platform/code_page.h"
#include "platform/registry.h"
#include "settings/settings_record.h"

namespace vsflip {

struct SettingValue {
  bool found = false;
  std::string text;          // a text row's data, up to its first zero byte
  std::u16string utf16;      // a text row's UTF-16 text when `text` lost part of it; else empty
  std::uint32_t number = 0;  // a number row's data, little-endian
};

using SettingValues = std::array<SettingValue, 9>;

/// Each setting in the order of the settings map. Keys are opened for
/// reading only; a missing key or value, or data larger than the row's
/// buffer (kTextBufferSize, kNumberBufferSize), leaves a setting not found.
/// Whether a setting is found is decided by the code page's bytes alone.
SettingValues ReadSettingValues(Registry& registry, const CodePage& codePage);

/// The whole record `values` give: a setting counts as found when its key
/// opens for reading and its value's data fits the buffer of its row,
/// whatever its type. PAL is selected only when the common setting holds
/// exactly "PAL"; anything else, or no such setting, selects NTSC. A
/// blank-frame path the code page cannot carry is kept in UTF-16 too.
SettingsRecord DetectedRecord(const SettingValues& values);

/// Reads the nine settings and fills the whole record (DetectedRecord).
/// Reports nothing.
SettingsRecord DetectSettings(Registry& registry, const CodePage& codePage);

}  // namespace vsflip
