#pragma once
// Text between an 8-bit code page (the ANSI one, or UTF-8) and the UTF-16
// the "W" calls take. Characters a code page lacks are converted as the
// system converts them (a default character or a look-alike); callers that
// must not lose any check first (Win32CodePage::CanRepresent).

#include <windows.h>

#include <string>
#include <string_view>

namespace vsflip {

std::wstring WideFromCodePage(UINT codePage, std::string_view text);
std::string CodePageFromWide(UINT codePage, std::wstring_view text);

}  // namespace vsflip
