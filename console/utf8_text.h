#pragma once
// A setting's text as vsflipcmd prints it: UTF-8, from the UTF-16 the
// system keeps where the code page's bytes lost part of it.

#include <string>
#include <string_view>

#include "console/ansi_to_utf8.h"
#include "settings/setting_values.h"

namespace vsflip::console {

/// UTF-8 of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

/// The text of a text setting in UTF-8.
std::string ValueUtf8(const SettingValue& value, const AnsiToUtf8& toUtf8);

}  // namespace vsflip::console
