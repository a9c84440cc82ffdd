#pragma once
// The system's ANSI code page as far as path handling needs it: which bytes
// start a double-byte character. In code page 932, for instance, 0x5C (the
// backslash) can be the second byte of a character and is then no separator.

#include <cstddef>
#include <string_view>

namespace vsflip {

class CodePage {
 public:
  virtual ~CodePage() = default;
  virtual bool IsLeadByte(unsigned char byte) const = 0;
};

/// A code page without double-byte characters, such as 1252.
class SingleByteCodePage final : public CodePage {
 public:
  bool IsLeadByte(unsigned char) const override { return false; }
};

/// Code page 932 (Japanese, Shift JIS): lead bytes 0x81-0x9F and 0xE0-0xFC.
class ShiftJisCodePage final : public CodePage {
 public:
  bool IsLeadByte(unsigned char byte) const override {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  }
};

/// Position of the last `ch` that is a character of its own, or npos. A byte
/// after a lead byte belongs to that character; a lead byte at the very end
/// stands alone.
std::size_t FindLastCharacter(std::string_view text, char ch, const CodePage& codePage);

}  // namespace vsflip
