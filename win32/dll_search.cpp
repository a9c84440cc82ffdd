#include "win32/dll_search.h"

#include <windows.h>

namespace vsflip {
namespace {

// The flags of SetDefaultDllDirectories, named here because they are looked
// up with the call rather than taken from headers that may predate it.
constexpr DWORD kSearchUserFolders = 0x00000400;   // LOAD_LIBRARY_SEARCH_USER_DIRS
constexpr DWORD kSearchSystemFolder = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

// Looked up, not imported: an import the system lacks stops the program from
// starting at all. Through a plain function pointer type, which GCC lets any
// function pointer become.
template <typename Call>
Call Kernel32Call(const char* name) {
  const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
  return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

void LimitDllSearch() {
  using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);
  auto setDefaultDllDirectories = Kernel32Call<SetDefaultDllDirectoriesCall>("SetDefaultDllDirectories");
  // The user folders are only those added through DllFolderAdded: none but
  // the suite server's, and only while it is being created.
  if (setDefaultDllDirectories && setDefaultDllDirectories(kSearchSystemFolder | kSearchUserFolders)) return;
  SetDllDirectoryW(L"");
}

DllFolderAdded::DllFolderAdded(const std::wstring& folder) {
  using AddDllDirectoryCall = void*(WINAPI*)(const wchar_t*);
  auto addDllDirectory = Kernel32Call<AddDllDirectoryCall>("AddDllDirectory");
  if (addDllDirectory && !folder.empty()) m_cookie = addDllDirectory(folder.c_str());
}

DllFolderAdded::~DllFolderAdded() {
  using RemoveDllDirectoryCall = BOOL(WINAPI*)(void*);
  if (!m_cookie) return;
  auto removeDllDirectory = Kernel32Call<RemoveDllDirectoryCall>("RemoveDllDirectory");
  if (removeDllDirectory) removeDllDirectory(m_cookie);
}

}  // namespace vsflip
