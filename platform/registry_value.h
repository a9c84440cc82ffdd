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
bool IsTextType(RegType type);

struct RegValue {
  RegType type = RegType::None;
  std::vector<std::uint8_t> data;
  /// For a text type: `data` holds UTF-16 (little-endian), as the wide calls
  /// read and write it. Otherwise `data` holds what the ANSI calls read and
  /// write: the code page's bytes of a text, the raw bytes of anything else.
  bool utf16 = false;

  /// REG_SZ holding `text` and its terminating zero, as the system stores it.
  static RegValue Text(const std::string& text);
  /// A text value laid out in UTF-16, with its terminating zero.
  static RegValue Utf16Text(const std::u16string& text, RegType type = RegType::Sz);
  /// REG_DWORD in little-endian byte order.
  static RegValue Number(std::uint32_t number);
  static RegValue Raw(RegType type, const std::string& bytes);

  bool operator==(const RegValue& other) const {
    return type == other.type && data == other.data && utf16 == other.utf16;
  }
  bool operator!=(const RegValue& other) const { return !(*this == other); }
};

}  // namespace vsflip
