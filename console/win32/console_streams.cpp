#include "console/win32/console_streams.h"

#include <algorithm>

#include "win32/wide_text.h"

namespace vsflip::console {

std::string AnsiToUtf8Win32(const std::string& ansi) {
  return CodePageFromWide(CP_UTF8, WideFromCodePage(CP_ACP, ansi));
}

bool WriteUtf8(DWORD standardHandle, const std::string& utf8) {
  HANDLE handle = GetStdHandle(standardHandle);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring wide = WideFromCodePage(CP_UTF8, utf8);
    for (std::size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      if (!WriteConsoleW(handle, wide.data() + done, piece, &written, nullptr) || written == 0) return false;
      done += written;
    }
    return true;
  }
  for (std::size_t done = 0; done < utf8.size();) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(utf8.size() - done, 1 << 20));
    if (!WriteFile(handle, utf8.data() + done, piece, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

}  // namespace vsflip::console
