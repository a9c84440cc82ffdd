#pragma once
// Everything vsflipcmd prints is UTF-8. Paths and texts read from the
// machine come in the system's ANSI code page, and a setting's text in the
// UTF-16 the system keeps where the code page's bytes lost part of it.

#include <functional>
#include <string>
#include <string_view>

#include "settings/detect_settings.h"

namespace vsflip::console {

/// Text in the system's ANSI code page as UTF-8; the Win32 side provides it.
using AnsiToUtf8 = std::function<std::string(const std::string& ansi)>;

/// UTF-8 of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

/// The text of a text setting in UTF-8.
std::string ValueUtf8(const SettingValue& value, const AnsiToUtf8& toUtf8);

}  // namespace vsflip::console
