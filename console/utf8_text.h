#pragma once
// Everything vsflipcmd prints is UTF-8. Paths and texts read from the
// machine come in the system's ANSI code page, and a setting's text in the
// UTF-16 the system keeps where the code page's bytes lost part of it.
//
// In the text output, registry data and file names have their control
// characters made visible, so that what another program left in the
// registry cannot move the cursor, clear the screen or forge a line of the
// output on an administrator's console or in an agent's captured log.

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

/// UTF-8 text with each control character written as its name in angle
/// brackets: the C0 characters U+0000 to U+001F as <NUL> ... <ESC> ... <US>
/// (a line end included: a line of the output holds one part, so a line end
/// in a part's data would forge the next line), DEL as <DEL>, and the C1
/// characters U+0080 to U+009F, which some terminals obey as ESC sequences, as
/// <U+0080> ... <U+009F>. Everything else is passed as it is.
std::string EscapeControlCharacters(std::string_view utf8);

}  // namespace vsflip::console
