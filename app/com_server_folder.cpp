#include "app/com_server_folder.h"

#include <objbase.h>

#include <vector>

#include "win32/unique_handle.h"

namespace vsflip {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The value as stored, or nothing when it is missing or not text.
std::wstring QueryServerPath(HKEY key) {
  DWORD type = 0, bytes = 0;
  if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return {};
  if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
  // Room for a terminating NUL the stored text may lack.
  std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes) !=
      ERROR_SUCCESS) {
    return {};
  }
  std::wstring path(text.data());
  if (type == REG_SZ) return path;
  DWORD needed = ExpandEnvironmentStringsW(path.c_str(), nullptr, 0);
  if (needed == 0) return {};
  std::vector<wchar_t> expanded(needed);
  const DWORD written = ExpandEnvironmentStringsW(path.c_str(), expanded.data(), needed);
  if (written == 0 || written > needed) return {};
  return expanded.data();
}

}  // namespace

std::wstring FolderOfAbsolutePath(const std::wstring& path) {
  const bool drivePath = path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && IsSeparator(path[2]);
  // Server and share, each named, before the file's own part.
  const bool uncPath = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
  if (!drivePath && !uncPath) return {};
  const std::size_t lastSeparator = path.find_last_of(L"\\/");
  if (lastSeparator + 1 >= path.size()) return {};  // a folder, not a file
  if (drivePath) return path.substr(0, lastSeparator == 2 ? 3 : lastSeparator);
  const std::size_t serverEnd = path.find_first_of(L"\\/", 2);
  const std::size_t shareEnd = serverEnd == std::wstring::npos ? serverEnd : path.find_first_of(L"\\/", serverEnd + 1);
  if (serverEnd == 2 || shareEnd == std::wstring::npos || shareEnd == serverEnd + 1 || lastSeparator < shareEnd) {
    return {};
  }
  return path.substr(0, lastSeparator);
}

std::wstring RegisteredServerFolder(const CLSID& classId) {
  wchar_t classText[64] = {};
  if (StringFromGUID2(classId, classText, 64) == 0) return {};
  const std::wstring keyPath = std::wstring(L"SOFTWARE\\Classes\\CLSID\\") + classText + L"\\InprocServer32";
  // No KEY_WOW64_* flag: the process's own view is the one COM reads the
  // class from for this process.
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return {};
  UniqueRegKey key(opened);
  return FolderOfAbsolutePath(QueryServerPath(key.Get()));
}

}  // namespace vsflip
