#pragma once
// The system's ANSI code page as far as path handling needs it: which bytes
// start a double-byte character, and which texts it can carry at all. In
// code page 932, for instance, 0x5C (the backslash) can be the second byte of
// a character and is then no separator; in code page 1252 a Cyrillic letter
// has no byte and the system's ANSI calls turn it into '?'.

#include <cstddef>
#include <string_view>

namespace vsflip {

class CodePage {
 public:
  virtual ~CodePage() = default;
  virtual bool IsLeadByte(unsigned char byte) const = 0;
  /// Whether `text` survives the trip into this code page and back unchanged:
  /// a character without a byte form, or one the system would replace by a
  /// look-alike, makes it false.
  virtual bool CanRepresent(std::u16string_view text) const = 0;
};

/// Position of the last `ch` that is a character of its own, or npos. A byte
/// after a lead byte belongs to that character; a lead byte at the very end
/// stands alone.
inline std::size_t FindLastCharacter(std::string_view text, char ch, const CodePage& codePage) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ch) last = i;
    i += codePage.IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return last;
}

}  // namespace vsflip
