#pragma once
// A registry value as stored: its type and raw bytes. Used by the in-memory
// registry and by tests that lay out registry situations.

#include <cstdint>
#include <string>
#include <vector>

namespace vsflip {

/// The registry's value types, numbered as the system numbers them.
enum class RegType : std::uint32_t {
  None = 0,
  Sz = 1,
  ExpandSz = 2,
  Binary = 3,
  Dword = 4,
  MultiSz = 7,
  Qword = 11,
};

struct RegValue {
  RegType type = RegType::None;
  std::vector<std::uint8_t> data;

  /// REG_SZ holding `text` and its terminating zero, as the system stores it.
  static RegValue Text(const std::string& text);
  /// REG_DWORD in little-endian byte order.
  static RegValue Number(std::uint32_t number);
  static RegValue Raw(RegType type, const std::string& bytes);

  bool operator==(const RegValue& other) const { return type == other.type && data == other.data; }
  bool operator!=(const RegValue& other) const { return !(*this == other); }
};

}  // namespace vsflip
