#include "platform/win32/event_source_registration.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "win32/program_path.h"
#include "win32/unique_handle.h"

namespace vsflip {
namespace {

constexpr wchar_t kSourceKey[] = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\vsflip";
// Services keys have one view for 32-bit and 64-bit programs alike; asking
// for the native one says where the key is rather than leaving it to that.
constexpr REGSAM kNativeView = KEY_WOW64_64KEY;
constexpr DWORD kTypesSupported = EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE | EVENTLOG_INFORMATION_TYPE;

// The registration's message files with their variables expanded, as Event
// Viewer reads them; empty when there is no registration or no such value.
std::wstring RegisteredMessageFiles() {
  HKEY raw = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSourceKey, 0, KEY_QUERY_VALUE | kNativeView, &raw) != ERROR_SUCCESS) {
    return {};
  }
  UniqueRegKey key(raw);
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  // A longer value gives its size and is read again; a few tries allow for
  // it changing meanwhile. RegGetValueW expands a REG_EXPAND_SZ and ends the
  // text.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    LONG error = RegGetValueW(key.Get(), nullptr, L"EventMessageFile", RRF_RT_REG_SZ, nullptr, buffer.data(), &bytes);
    if (error == ERROR_SUCCESS) return std::wstring(buffer.data());
    if (error != ERROR_MORE_DATA) return {};
    buffer.resize(std::max<std::size_t>(bytes / sizeof(wchar_t) + 1, buffer.size() * 2));
  }
  return {};
}

bool IsExistingFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// EventMessageFile may list several files, separated by semicolons; Windows
// looks an event up in each in turn.
bool NamesAnExistingFile(const std::wstring& files) {
  std::size_t start = 0;
  while (start <= files.size()) {
    std::size_t end = files.find(L';', start);
    if (end == std::wstring::npos) end = files.size();
    if (end > start && IsExistingFile(files.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool RegisterEventSourceWhereNeeded() {
  if (NamesAnExistingFile(RegisteredMessageFiles())) return true;
  const std::wstring program = ProgramPath();
  if (program.empty()) return false;
  HKEY raw = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSourceKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE | kNativeView, nullptr, &raw, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  UniqueRegKey key(raw);
  const auto pathBytes = static_cast<DWORD>((program.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.Get(), L"EventMessageFile", 0, REG_EXPAND_SZ,
                        reinterpret_cast<const BYTE*>(program.c_str()), pathBytes) == ERROR_SUCCESS &&
         RegSetValueExW(key.Get(), L"TypesSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kTypesSupported),
                        sizeof kTypesSupported) == ERROR_SUCCESS;
}

}  // namespace vsflip
