/*
 * Gives the shared setup-file tests a lab on the real Windows file system, driven through ANSI
 * Win32 calls. The constructor asks the port for the Windows directory, and the setup file paths
 * built from it are cleared both then and in the destructor. Put and MakeFolder record what they
 * create, so that the destructor can take it away again, files first and then folders. Failures
 * while laying out or reading files throw, while cleanup ignores them.
 */
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "platform/win32/win32_file_system.h"
#include "setupfile/setup_file.h"
#include "setupfile/setup_files.h"
#include "tests/cases/file_lab.h"
#include "win32/unique_handle.h"

namespace vsflip::test {
namespace {

[[noreturn]] void Fail(const char* what, const std::string& path) {
  throw std::runtime_error(std::string(what) + " failed with " + std::to_string(GetLastError()) + " for " + path);
}

// "C:\a\b.ini" gives "C:\a" and "C:\b.ini" gives "C:", the bare drive at which MakeFolder stops; a
// name without a backslash gives an empty string.
std::string ParentOf(const std::string& path) {
  std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

class Win32FileLab final : public FileLab {
 public:
  // The ordinary lab uses the prefix's own Windows directory, as the program
  // will; the one at a drive root uses C:\ of the same throwaway prefix.
  explicit Win32FileLab(bool atDriveRoot) : m_port(atDriveRoot ? Win32FileSystem(L"C:\\") : Win32FileSystem()) {
    if (m_port.WindowsDirectory(m_windowsDirectory) != FileStatus::Ok) Fail("GetWindowsDirectoryA", "");
    RemoveSetupFiles();
  }

  ~Win32FileLab() override {
    RemoveSetupFiles();
    for (const std::string& path : m_putFiles) RemoveFile(path);
    // Newest first: a parent is recorded before its children, and RemoveDirectoryA refuses a
    // folder that still has something in it.
    for (auto folder = m_madeFolders.rbegin(); folder != m_madeFolders.rend(); ++folder) {
      RemoveDirectoryA(folder->c_str());
    }
  }

  FileSystem& Port() override { return m_port; }

  void Put(const std::string& path, const std::string& bytes) override {
    MakeFolder(ParentOf(path));
    // CREATE_ALWAYS is denied on an existing read-only file, so the attribute goes first; for a
    // new file this call fails harmlessly.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    UniqueKernelHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) Fail("CreateFileA", path);
    DWORD written = 0;
    BOOL ok = WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    file.Reset();
    if (!ok || written != bytes.size()) Fail("WriteFile", path);
    m_putFiles.push_back(path);
  }

  // An empty result is ambiguous without the flag: an empty file sets it to true, a missing path
  // or a folder leaves it false.
  std::string Get(const std::string& path, bool& exists) override {
    exists = false;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    UniqueKernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) Fail("CreateFileA", path);
    std::string bytes;
    char buffer[64 * 1024];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    exists = true;
    return bytes;
  }

  void MakeFolder(const std::string& path) override {
    // Ends the recursion: for "C:\a\b" with neither folder there, the calls go down to "C:", then
    // create and record "C:\a" before "C:\a\b".
    if (path.empty() || path.back() == ':' || FolderExists(path)) return;
    MakeFolder(ParentOf(path));
    if (!CreateDirectoryA(path.c_str(), nullptr)) Fail("CreateDirectoryA", path);
    m_madeFolders.push_back(path);
  }

  bool FolderExists(const std::string& path) override {
    DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  void SetReadOnly(const std::string& path, bool readOnly) override {
    if (!SetFileAttributesA(path.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL)) {
      Fail("SetFileAttributesA", path);
    }
  }

  bool IsReadOnly(const std::string& path) override {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  }

  std::set<std::string> List(const std::string& folder) override {
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      std::string name = found.cFileName;
      if (name != "." && name != "..") names.insert(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }

 private:
  // Clears read-only, which would block deletion, and falls back to RemoveDirectoryA for a folder
  // standing at the path. A missing path fails throughout and is ignored, so repeated entries do
  // no harm.
  static void RemoveFile(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileA(path.c_str())) RemoveDirectoryA(path.c_str());
  }

  // The prefix outlives the lab: no setup file or companion of one case may
  // meet the next.
  void RemoveSetupFiles() {
    for (const std::string& path : SetupFilePaths(m_windowsDirectory, kWesternCodePage)) {
      RemoveFile(path);
      RemoveFile(path + kBackupSuffix);
      RemoveFile(path + kTempSuffix);
      RemoveFile(path + kBackupPartSuffix);
    }
  }

  Win32FileSystem m_port;
  std::string m_windowsDirectory;
  std::vector<std::string> m_putFiles;
  std::vector<std::string> m_madeFolders;
};

}  // namespace

std::unique_ptr<FileLab> MakeFileLab(bool windowsDirectoryAtDriveRoot) {
  return std::make_unique<Win32FileLab>(windowsDirectoryAtDriveRoot);
}

}  // namespace vsflip::test
