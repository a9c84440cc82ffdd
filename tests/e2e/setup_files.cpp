/*
 * Creates, finds, reads and deletes the setup files under the Windows directory. Clean-up,
 * snapshot and map all start from SetupFilePaths and widen each path through FilesStartingWith, so
 * they cover the same set of files. Contents pass through binary streams both ways, and a failed
 * write or delete is reported as a non-fatal test failure.
 */
#include "tests/e2e/setup_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace vsflip::e2e {
namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

// Recurses upwards until a folder exists, then creates the missing ones on the way back. It needs
// a full path, since FolderOf returns a path without a backslash unchanged.
void CreateFolders(const std::string& folder) {
  if (GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES) return;
  CreateFolders(FolderOf(folder));
  CreateDirectoryA(folder.c_str(), nullptr);
}

// The setup file and its companions, as full paths; the search is
// case-insensitive, as Windows file names are.
std::vector<std::string> FilesStartingWith(const std::string& path) {
  std::vector<std::string> files;
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((path + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    // Folders are skipped, so one standing where a backup belongs is neither listed nor deleted.
    // The search returns bare names, hence the folder in front.
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(FolderOf(path) + "\\" + entry.cFileName);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  // The search promises no order, and snapshots must compare equal.
  std::sort(files.begin(), files.end());
  return files;
}

// Backslashes are escaped too, so a literal "\x0a" in a file cannot pass for a line feed. "A\r\n"
// becomes "A\x0d\x0a" followed by a line break and indent.
std::string Escaped(const std::string& bytes) {
  std::string text;
  char escape[8];
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      text += static_cast<char>(c);
    } else {
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      text += escape;
      if (c == '\n') text += "\n    ";
    }
  }
  return text;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

std::string WindowsDirectory() {
  char directory[MAX_PATH + 1] = {};
  UINT length = GetWindowsDirectoryA(directory, MAX_PATH);
  // When the buffer is too small, the call returns the size it needs, which is treated as no
  // directory.
  return std::string(directory, length <= MAX_PATH ? length : 0);
}

std::vector<std::string> SetupFilePaths() {
  const std::string windows = WindowsDirectory();
  return {windows + "\\INF\\ORVANEDVCR.INF", windows + "\\INF\\Other\\Orvane CorporationORVANEDVCR.INF",
          windows + "\\Options\\Cabs\\Orvanedvcr.inf"};
}

void WriteSetupFile(const std::string& path, const std::string& bytes) {
  CreateFolders(FolderOf(path));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so the check below also catches a write that fails only then.
  file.close();
  if (!file) ADD_FAILURE() << "cannot write " << path;
}

void RemoveSetupFiles() {
  for (const std::string& setupFile : SetupFilePaths()) {
    for (const std::string& file : FilesStartingWith(setupFile)) {
      // DeleteFileA refuses a read-only file.
      SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (!DeleteFileA(file.c_str())) ADD_FAILURE() << "cannot delete " << file;
    }
  }
}

std::string SnapshotSetupFiles() {
  std::string out;
  for (const std::string& setupFile : SetupFilePaths()) {
    std::vector<std::string> files = FilesStartingWith(setupFile);
    if (files.empty()) out += setupFile + ": missing\n";
    for (const std::string& file : files) out += file + ":\n    " + Escaped(ReadBytes(file)) + "\n";
  }
  return out;
}

std::map<std::string, std::string> ReadSetupFiles() {
  std::map<std::string, std::string> files;
  for (const std::string& setupFile : SetupFilePaths()) {
    for (const std::string& file : FilesStartingWith(setupFile)) files[file] = ReadBytes(file);
  }
  return files;
}

std::string SampleSetupText() {
  return "; Orvane DV recorder driver\r\n"
         "[Version]\r\n"
         "Signature=\"$Windows NT$\"\r\n"
         "\r\n"
         "[OrvaneDVCR.AddReg]\r\n"
         "HKR,,VideoStandard,,\"PAL\"\r\n"
         "HKR,,FallbackStandard,,\"NTSC\"\n"
         "HKR,,Description,,\"PAL\" recorder\r\n";
}

}  // namespace vsflip::e2e
