#pragma once
// The nine settings' values as they stand, for reporting them: each read the
// way detection reads it, so "found" means here what it means to a switch.

#include <array>
#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "settings/settings_map.h"

namespace vsflip {

struct SettingValue {
  bool found = false;
  std::string text;          // a text row's data, up to its first zero byte
  std::uint32_t number = 0;  // a number row's data, little-endian
};

/// Each setting in the order of the settings map. Keys are opened for
/// reading only; a missing key or value, or data larger than the row's
/// buffer (kTextBufferSize, kNumberBufferSize), leaves a setting not found.
std::array<SettingValue, 9> ReadSettingValues(Registry& registry);

}  // namespace vsflip
