#include "tests/e2e/build_folder.h"

#include <windows.h>

#include <vector>

#include "tests/e2e/ansi_text.h"

namespace vsflip::e2e {
namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of("\\/")); }

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring path = folder + L"\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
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

std::wstring FreshScratchFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  std::wstring root = std::wstring(temp) + L"vsflip-e2e";
  CreateDirectoryW(root.c_str(), nullptr);
  std::wstring folder = root + L"\\" + name;
  RemoveTree(folder);
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::string FreshScratchFolder(const std::string& name) { return ToAnsi(FreshScratchFolder(FromAnsi(name))); }

bool CopyInto(const std::string& file, const std::wstring& folder) {
  return CopyFileW(FromAnsi(file).c_str(), (folder + L"\\" + FromAnsi(FileNameOf(file))).c_str(), FALSE) != 0;
}

bool CopyInto(const std::string& file, const std::string& folder) { return CopyInto(file, FromAnsi(folder)); }

}  // namespace vsflip::e2e
