#pragma once
// Registry data and file names as vsflipcmd's text output shows them: their
// control characters made visible, so that what another program left in the
// registry cannot move the cursor, clear the screen or forge a line of the
// output on an administrator's console or in an agent's captured log.

#include <string>
#include <string_view>

namespace vsflip::console {

/// UTF-8 text with each control character written as its name in angle
/// brackets: the C0 characters U+0000 to U+001F as <NUL> ... <ESC> ... <US>
/// (a line end included: a line of the output holds one part, so a line end
/// in a part's data would forge the next line), DEL as <DEL>, and the C1
/// characters U+0080 to U+009F, which some terminals obey as ESC sequences, as
/// <U+0080> ... <U+009F>. Everything else is passed as it is.
std::string EscapeControlCharacters(std::string_view utf8);

}  // namespace vsflip::console
