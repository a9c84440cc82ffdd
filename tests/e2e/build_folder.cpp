#include "tests/e2e/build_folder.h"

#include <windows.h>

#include <vector>

namespace vsflip::e2e {
namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of("\\/")); }

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = folder + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

std::string BuildFolder() {
  std::vector<char> path(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return FolderOf(std::string(path.data(), length));
    path.resize(path.size() * 2);
  }
}

std::string ToolPath() { return BuildFolder() + "\\vsflip.exe"; }
std::string ResourceModulePath() { return BuildFolder() + "\\vsflipR.dll"; }
std::string SuiteServerPath() { return BuildFolder() + "\\suiteserver.dll"; }

std::string FreshScratchFolder(const std::string& name) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(sizeof temp, temp);
  std::string root = std::string(temp) + "vsflip-e2e";
  CreateDirectoryA(root.c_str(), nullptr);
  std::string folder = root + "\\" + name;
  RemoveTree(folder);
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

bool CopyInto(const std::string& file, const std::string& folder) {
  return CopyFileA(file.c_str(), (folder + "\\" + FileNameOf(file)).c_str(), FALSE) != 0;
}

}  // namespace vsflip::e2e
