#pragma once
// Code pages for the host tests. Like the in-memory registry they judge
// texts by the Latin-1 rule (a byte for each unit below U+0100), not by a
// real code page's table; the real tables are tried under Wine.

#include <algorithm>
#include <string_view>

#include "platform/code_page.h"

namespace vsflip {

inline bool FitsLatin1(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x100; });
}

/// A code page without double-byte characters, such as 1252.
class SingleByteCodePage final : public CodePage {
 public:
  bool IsLeadByte(unsigned char) const override { return false; }
  bool CanRepresent(std::u16string_view text) const override { return FitsLatin1(text); }
};

/// Code page 932 (Japanese, Shift JIS): lead bytes 0x81-0x9F and 0xE0-0xFC.
class ShiftJisCodePage final : public CodePage {
 public:
  bool IsLeadByte(unsigned char byte) const override {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  }
  bool CanRepresent(std::u16string_view text) const override { return FitsLatin1(text); }
};

}  // namespace vsflip
