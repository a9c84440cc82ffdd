#pragma once
// The running program's own file, named in UTF-16.

#include <string>

namespace vsflip {

/// The full path of the running program, however long; empty if it cannot be
/// read. In UTF-16, since the "A" call would turn a character the ANSI code
/// page lacks into '?' and name a file that does not exist.
std::wstring ProgramPath();

}  // namespace vsflip
