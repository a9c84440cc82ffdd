#pragma once
// The tests' own paths are 8-bit, in the ANSI code page, as most of the
// program's are; a path with a name in any script is UTF-16. These carry
// one into the other.

#include <string>

namespace vsflip::e2e {

/// 8-bit text in the ANSI code page as UTF-16.
std::wstring FromAnsi(const std::string& text);

/// UTF-16 text in the ANSI code page; a character the code page lacks
/// becomes what the system puts in its place.
std::string ToAnsi(const std::wstring& text);

}  // namespace vsflip::e2e
