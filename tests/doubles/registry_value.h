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

/// REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ: the types the system keeps in
/// UTF-16 and converts through the ANSI code page for the ANSI calls.
inline bool IsTextType(RegType type) {
  return type == RegType::Sz || type == RegType::ExpandSz || type == RegType::MultiSz;
}

struct RegValue {
  RegType type = RegType::None;
  std::vector<std::uint8_t> data;
  /// For a text type: `data` holds UTF-16 (little-endian), as the wide calls
  /// read and write it. Otherwise `data` holds what the ANSI calls read and
  /// write: the code page's bytes of a text, the raw bytes of anything else.
  bool utf16 = false;

  /// REG_SZ holding `text` and its terminating zero, as the system stores it.
  static RegValue Text(const std::string& text) {
    RegValue value{RegType::Sz, {text.begin(), text.end()}};
    value.data.push_back(0);
    return value;
  }

  /// A text value laid out in UTF-16, with its terminating zero.
  static RegValue Utf16Text(const std::u16string& text, RegType type = RegType::Sz) {
    RegValue value{type, {}, true};
    for (char16_t unit : text) {
      value.data.push_back(static_cast<std::uint8_t>(unit));
      value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    value.data.insert(value.data.end(), 2, 0);
    return value;
  }

  /// REG_DWORD in little-endian byte order.
  static RegValue Number(std::uint32_t number) {
    RegValue value{RegType::Dword, {}};
    for (int shift = 0; shift < 32; shift += 8) value.data.push_back(static_cast<std::uint8_t>(number >> shift));
    return value;
  }

  static RegValue Raw(RegType type, const std::string& bytes) { return RegValue{type, {bytes.begin(), bytes.end()}}; }

  bool operator==(const RegValue& other) const {
    return type == other.type && data == other.data && utf16 == other.utf16;
  }
  bool operator!=(const RegValue& other) const { return !(*this == other); }
};

}  // namespace vsflip
