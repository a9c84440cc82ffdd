#pragma once
// Paths and texts read from the machine come in the system's ANSI code page;
// everything vsflipcmd prints is UTF-8, so the formatters convert them
// through this, which the Win32 side provides.

#include <functional>
#include <string>

namespace vsflip::console {

using AnsiToUtf8 = std::function<std::string(const std::string& ansi)>;

}  // namespace vsflip::console
