#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "win32/unique_handle.h"
#include "win32/wide_text.h"

namespace vsflip {
namespace {

FileStatus LastError() { return FileStatusFromError(GetLastError()); }

// One ReadFile or WriteFile moves at most a DWORD's worth; stay well below it.
constexpr std::size_t kLargestTransfer = 1u << 30;

class Win32InputFile final : public InputFile {
 public:
  explicit Win32InputFile(HANDLE handle) : m_handle(handle) {}

  FileStatus Read(void* buffer, std::size_t capacity, std::size_t& got) override {
    DWORD read = 0;
    got = 0;
    if (!ReadFile(m_handle.Get(), buffer, static_cast<DWORD>(std::min(capacity, kLargestTransfer)), &read, nullptr)) {
      return LastError();
    }
    got = read;
    return FileStatus::Ok;
  }

 private:
  UniqueKernelHandle m_handle;
};

class Win32OutputFile final : public OutputFile {
 public:
  explicit Win32OutputFile(HANDLE handle) : m_handle(handle) {}

  FileStatus Write(const void* data, std::size_t size) override {
    if (!m_handle.Valid()) return FileStatus::Failed;
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
      DWORD piece = static_cast<DWORD>(std::min(size, kLargestTransfer));
      DWORD written = 0;
      if (!WriteFile(m_handle.Get(), next, piece, &written, nullptr)) return LastError();
      if (written != piece) return FileStatus::DiskFull;
      next += written;
      size -= written;
    }
    return FileStatus::Ok;
  }

  FileStatus FlushToDisk() override {
    if (!m_handle.Valid()) return FileStatus::Failed;
    return FlushFileBuffers(m_handle.Get()) ? FileStatus::Ok : LastError();
  }

  FileStatus Close() override {
    if (!m_handle.Valid()) return FileStatus::Failed;
    return m_handle.Close() ? FileStatus::Ok : LastError();
  }

 private:
  UniqueKernelHandle m_handle;
};

constexpr DWORD kMarkAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
// The other attributes SetFileAttributes accepts; they stay as they are.
constexpr DWORD kOtherSettableAttributes =
    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;

// Attributes of a file; AccessDenied for a folder, which has no marks here.
FileStatus FileAttributes(const std::string& path, DWORD& attributes) {
  attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? FileStatus::AccessDenied : FileStatus::Ok;
}

}  // namespace

FileStatus FileStatusFromError(unsigned long error) {
  switch (error) {
    case ERROR_SUCCESS: return FileStatus::Ok;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return FileStatus::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return FileStatus::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileStatus::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileStatus::DiskFull;
    default: return FileStatus::Failed;
  }
}

bool Win32CodePage::IsLeadByte(unsigned char byte) const { return IsDBCSLeadByte(byte) != FALSE; }

// A round trip rather than lpUsedDefaultChar: the conversion replaces some
// characters by look-alikes (best fit) without reporting a default character,
// and those are lost all the same.
bool Win32CodePage::CanRepresent(std::u16string_view text) const {
  const std::wstring_view wide(reinterpret_cast<const wchar_t*>(text.data()), text.size());
  return WideFromCodePage(CP_ACP, CodePageFromWide(CP_ACP, wide)) == wide;
}

Win32FileSystem::Win32FileSystem(std::wstring windowsDirectory) : m_windowsDirectory(std::move(windowsDirectory)) {}

FileStatus Win32FileSystem::WindowsDirectory(std::string& path) {
  std::wstring directory = m_windowsDirectory;
  if (directory.empty()) {
    wchar_t buffer[MAX_PATH + 1] = {};
    UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    // A result larger than the buffer is the size the path would need.
    if (length == 0) return LastError();
    if (length > MAX_PATH) return FileStatus::Failed;
    directory.assign(buffer, length);
  }
  // A character without an exact form in the code page would come out as
  // '?' or a look-alike, and the path would name another folder or none.
  const std::u16string_view units(reinterpret_cast<const char16_t*>(directory.data()), directory.size());
  if (!Win32CodePage().CanRepresent(units)) return FileStatus::Failed;
  std::string ansi = CodePageFromWide(CP_ACP, directory);
  if (ansi.empty() || ansi.size() >= MAX_PATH) return FileStatus::Failed;
  path = std::move(ansi);
  return FileStatus::Ok;
}

FileStatus Win32FileSystem::OpenForReading(const std::string& path, std::unique_ptr<InputFile>& file) {
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  file = std::make_unique<Win32InputFile>(handle);
  return FileStatus::Ok;
}

FileStatus Win32FileSystem::CreateForWriting(const std::string& path, std::unique_ptr<OutputFile>& file) {
  // Windows refuses to empty a read-only, hidden or system file this way,
  // but Wine empties it anyway (a read-only one when run as root); asking
  // first gives the same answer on both.
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) {
    return FileStatus::AccessDenied;
  }
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  file = std::make_unique<Win32OutputFile>(handle);
  return FileStatus::Ok;
}

FileStatus Win32FileSystem::Probe(const std::string& path) {
  DWORD attributes = 0;
  return FileAttributes(path, attributes);
}

FileStatus Win32FileSystem::ReadMarks(const std::string& path, FileMarks& marks) {
  DWORD attributes = 0;
  FileStatus status = FileAttributes(path, attributes);
  if (status != FileStatus::Ok) return status;
  marks.readOnly = attributes & FILE_ATTRIBUTE_READONLY;
  marks.hidden = attributes & FILE_ATTRIBUTE_HIDDEN;
  marks.system = attributes & FILE_ATTRIBUTE_SYSTEM;
  marks.archive = attributes & FILE_ATTRIBUTE_ARCHIVE;
  return FileStatus::Ok;
}

FileStatus Win32FileSystem::SetMarks(const std::string& path, const FileMarks& marks) {
  DWORD attributes = 0;
  FileStatus status = FileAttributes(path, attributes);
  if (status != FileStatus::Ok) return status;
  attributes &= kOtherSettableAttributes;
  if (marks.readOnly) attributes |= FILE_ATTRIBUTE_READONLY;
  if (marks.hidden) attributes |= FILE_ATTRIBUTE_HIDDEN;
  if (marks.system) attributes |= FILE_ATTRIBUTE_SYSTEM;
  if (marks.archive) attributes |= FILE_ATTRIBUTE_ARCHIVE;
  static_assert((kMarkAttributes & kOtherSettableAttributes) == 0);
  // NORMAL is the attribute of a file with no other; it is valid only alone.
  if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
  return SetFileAttributesA(path.c_str(), attributes) ? FileStatus::Ok : LastError();
}

FileStatus Win32FileSystem::MoveToFreeName(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ? FileStatus::Ok : LastError();
}

FileStatus Win32FileSystem::Remove(const std::string& path) {
  return DeleteFileA(path.c_str()) ? FileStatus::Ok : LastError();
}

FileStatus Win32FileSystem::Replace(const std::string& target, const std::string& replacement) {
  // Windows refuses to replace a read-only file, but Wine's MoveFileExA does
  // it anyway; asking first gives the same answer on both. ReplaceFileA
  // would refuse too, but under Wine it leaves a stray file beside a target
  // that is held open.
  DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileStatus::AccessDenied;
    if (attributes & FILE_ATTRIBUTE_READONLY) return FileStatus::ReadOnly;
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    return LastError();
  }
  return MoveFileExA(replacement.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? FileStatus::Ok
             : LastError();
}

void Win32FileSystem::Pause(std::chrono::milliseconds duration) { Sleep(static_cast<DWORD>(duration.count())); }

}  // namespace vsflip
