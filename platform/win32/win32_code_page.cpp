#include "platform/win32/win32_code_page.h"

#include <windows.h>

#include <string>

namespace vsflip {

bool Win32CodePage::IsLeadByte(unsigned char byte) const { return IsDBCSLeadByte(byte) != FALSE; }

// A round trip rather than lpUsedDefaultChar: the conversion replaces some
// characters by look-alikes (best fit) without reporting a default character,
// and those are lost all the same.
bool Win32CodePage::CanRepresent(std::u16string_view text) const {
  if (text.empty()) return true;
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, units, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, units, length, &ansi[0], bytes, nullptr, nullptr);
  const int back = MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, nullptr, 0);
  if (back != length) return false;
  std::wstring roundTrip(static_cast<std::size_t>(back), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, &roundTrip[0], back);
  return roundTrip.compare(0, roundTrip.size(), units, text.size()) == 0;
}

}  // namespace vsflip
