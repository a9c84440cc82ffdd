#include "win32/program_path.h"

#include <windows.h>

#include <vector>

namespace vsflip {

std::wstring ProgramPath() {
  // GetModuleFileNameW cuts a path that does not fit and still reports
  // success, so a full buffer means "try a larger one". A cut path would name
  // some other folder. The longest path Windows has is 32767 UTF-16 units.
  constexpr DWORD kLongestPath = 32768;
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    if (buffer.size() >= kLongestPath) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace vsflip
