#include "platform/win32/win32_event_log.h"

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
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

// What a path-shaping call gives for `path`: it is asked for the length it
// needs, which grows only if the file system changes meanwhile.
template <typename Call>
std::wstring Reshaped(const std::wstring& path, Call call) {
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD length = call(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(length + 1);
  }
  return {};
}

// A fully qualified path (a drive's root or a share, never relative to the
// current folder) with `.` and `..` resolved and each 8.3 name of an existing
// part spelled out, without a \\?\ prefix: the one spelling a comparison of
// folders can go by. Empty for a relative path, whose folder depends on
// where whoever reads it stands.
std::wstring CanonicalPath(std::wstring path) {
  if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() >= 7 && path[5] == L':') path.erase(0, 4);
  const auto separator = [&path](std::size_t i) { return i < path.size() && (path[i] == L'\\' || path[i] == L'/'); };
  const bool letter = !path.empty() && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
  const bool drive = letter && path.size() >= 3 && path[1] == L':' && separator(2);
  if (!drive && !(separator(0) && separator(1))) return {};
  std::wstring full = Reshaped(path, [](const wchar_t* in, wchar_t* out, DWORD size) {
    return GetFullPathNameW(in, size, out, nullptr);
  });
  if (full.empty()) return {};
  // Only what exists has long names to look up; a missing file keeps its spelling.
  std::wstring longer = Reshaped(full, GetLongPathNameW);
  return longer.empty() ? full : longer;
}

struct TaskMemoryFree {
  void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

// The Program Files folders of this process's kind (a 32-bit program on
// 64-bit Windows gets Program Files (x86) for both), as the shell keeps them
// under HKLM, where only administrators change them; not the environment's
// %ProgramFiles%, which whoever starts the program sets.
std::vector<std::wstring> ProgramFilesFolders() {
  std::vector<std::wstring> folders;
  for (const KNOWNFOLDERID* id : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86}) {
    wchar_t* raw = nullptr;
    const HRESULT result = SHGetKnownFolderPath(*id, 0, nullptr, &raw);
    std::unique_ptr<wchar_t, TaskMemoryFree> path(raw);
    if (FAILED(result) || path == nullptr) continue;
    std::wstring folder = CanonicalPath(path.get());
    while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    if (!folder.empty()) folders.push_back(folder);
  }
  return folders;
}

// Within one of `folders` by whole path components, in any letter case, as
// Windows compares names: "C:\Program Files (x86)" is not within
// "C:\Program Files", nor is the folder itself within it.
bool LiesIn(const std::wstring& path, const std::vector<std::wstring>& folders) {
  const std::wstring canonical = CanonicalPath(path);
  return std::any_of(folders.begin(), folders.end(), [&canonical](const std::wstring& folder) {
    return canonical.size() > folder.size() + 1 && canonical[folder.size()] == L'\\' &&
           CompareStringOrdinal(canonical.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                                static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL;
  });
}

// EventMessageFile may list several files, separated by semicolons; Windows
// looks an event up in each in turn, so each must lie where only
// administrators change files, and one must exist to hold the text.
bool NamesOnlyFilesIn(const std::wstring& files, const std::vector<std::wstring>& folders) {
  bool anyExists = false;
  std::size_t start = 0;
  while (start <= files.size()) {
    std::size_t end = files.find(L';', start);
    if (end == std::wstring::npos) end = files.size();
    const std::wstring file = files.substr(start, end - start);
    if (!file.empty()) {
      if (!LiesIn(file, folders)) return false;
      anyExists = anyExists || IsExistingFile(file);
    }
    start = end + 1;
  }
  return anyExists;
}

}  // namespace

bool RegisterEventSourceWhereNeeded() {
  const std::vector<std::wstring> folders = ProgramFilesFolders();
  if (NamesOnlyFilesIn(RegisteredMessageFiles(), folders)) return true;
  // A copy anywhere else may lie in a folder its user can change: named as
  // the message file, it would let that user write the text Event Viewer
  // shows for every later event of the source.
  const std::wstring program = CanonicalPath(ProgramPath());
  if (program.empty() || !LiesIn(program, folders)) return false;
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
