/*
 * Scans forward, because a trail byte cannot be recognised from the end.
 */
#include "platform/code_page.h"

namespace vsflip {

std::size_t FindLastCharacter(std::string_view text, char ch, const CodePage& codePage) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ch) last = i;
    // If 0x81 is a lead byte, 81 5C 41 goes from index 0 to 2, skipping the 5C.
    i += codePage.IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return last;
}

}  // namespace vsflip
