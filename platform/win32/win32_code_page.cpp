#include "platform/win32/win32_code_page.h"

#include <windows.h>

#include "win32/wide_text.h"

namespace vsflip {

bool Win32CodePage::IsLeadByte(unsigned char byte) const { return IsDBCSLeadByte(byte) != FALSE; }

// A round trip rather than lpUsedDefaultChar: the conversion replaces some
// characters by look-alikes (best fit) without reporting a default character,
// and those are lost all the same.
bool Win32CodePage::CanRepresent(std::u16string_view text) const {
  const std::wstring_view wide(reinterpret_cast<const wchar_t*>(text.data()), text.size());
  return WideFromCodePage(CP_ACP, CodePageFromWide(CP_ACP, wide)) == wide;
}

}  // namespace vsflip
