#pragma once
// Where the process looks for DLLs named without a path.

#include <string>

namespace vsflip {

/// Limits the search for DLLs named without a path, Windows' own delay-loaded
/// ones among them, to the system folder and the folders added through
/// DllFolderAdded. Both programs call it before anything else: they run
/// elevated, often straight from the Downloads folder, where the program's
/// own folder would otherwise come first and a DLL planted there would run
/// elevated. Windows 7 without update KB2533623 lacks the call; there only
/// the current folder is dropped from the search.
void LimitDllSearch();

/// `folder` searched too for DLLs named without a path while the object
/// lives (AddDllDirectory, then RemoveDllDirectory). Windows searches added
/// folders before the system folder, so keep the object no longer than the
/// code that needs the folder runs. Nothing is added where Windows lacks the
/// calls (as SetDefaultDllDirectories, they came with KB2533623) or refuses
/// the folder (not an absolute path).
class DllFolderAdded {
 public:
  explicit DllFolderAdded(const std::wstring& folder);
  ~DllFolderAdded();
  DllFolderAdded(const DllFolderAdded&) = delete;
  DllFolderAdded& operator=(const DllFolderAdded&) = delete;

 private:
  void* m_cookie = nullptr;  // AddDllDirectory's DLL_DIRECTORY_COOKIE
};

}  // namespace vsflip
