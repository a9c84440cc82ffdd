#include "platform/code_page.h"

#include <algorithm>

namespace vsflip {
namespace {

bool FitsLatin1(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x100; });
}

}  // namespace

bool SingleByteCodePage::CanRepresent(std::u16string_view text) const { return FitsLatin1(text); }

bool ShiftJisCodePage::CanRepresent(std::u16string_view text) const { return FitsLatin1(text); }

std::size_t FindLastCharacter(std::string_view text, char ch, const CodePage& codePage) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ch) last = i;
    i += codePage.IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return last;
}

}  // namespace vsflip
