#pragma once
// vsflipcmd's text on its way out. Everything it prints is UTF-8. A console
// window gets it as UTF-16 through WriteConsoleW, so a path with characters
// beyond ASCII shows whole whatever the console's code page; a pipe or a file
// (a script reading the output) gets the UTF-8 bytes as they are.

#include <windows.h>

#include <string>

namespace vsflip::console {

/// Text in the system's ANSI code page as UTF-8.
std::string AnsiToUtf8Win32(const std::string& ansi);

/// Writes all of `utf8` to STD_OUTPUT_HANDLE or STD_ERROR_HANDLE; false when
/// it could not be written (a closed pipe, say).
bool WriteUtf8(DWORD standardHandle, const std::string& utf8);

}  // namespace vsflip::console
