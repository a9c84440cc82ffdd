#pragma once
// The nine settings' values as they stand, for reporting them: each read the
// way detection reads it, so "found" means here what it means to a switch.

#include <array>
#include <cstdint>
#include <string>

#include "platform/code_page.h"
#include "platform/registry.h"
#include "settings/settings_map.h"

namespace vsflip {

struct SettingValue {
  bool found = false;
  std::string text;          // a text row's data, up to its first zero byte
  std::u16string utf16;      // a text row's UTF-16 text when `text` lost part of it; else empty
  std::uint32_t number = 0;  // a number row's data, little-endian
};

/// Each setting in the order of the settings map. Keys are opened for
/// reading only; a missing key or value, or data larger than the row's
/// buffer (kTextBufferSize, kNumberBufferSize), leaves a setting not found.
/// Whether a setting is found is decided by the code page's bytes alone.
std::array<SettingValue, 9> ReadSettingValues(Registry& registry, const CodePage& codePage);

}  // namespace vsflip
