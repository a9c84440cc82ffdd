#pragma once
// The file-system port on the real Windows files, and the ANSI code page
// their 8-bit paths are in.

#include <string>

#include "platform/code_page.h"
#include "platform/file_system.h"

namespace vsflip {

/// The ANSI code page the process runs with.
class Win32CodePage final : public CodePage {
 public:
  bool IsLeadByte(unsigned char byte) const override;
  bool CanRepresent(std::u16string_view text) const override;
};

class Win32FileSystem final : public FileSystem {
 public:
  /// The Windows directory is the system's.
  Win32FileSystem() = default;
  /// The Windows directory is `windowsDirectory`, as the system would give
  /// it, for tests that need one at a drive root, on a drive of their own or
  /// with a name the ANSI code page cannot hold.
  explicit Win32FileSystem(std::wstring windowsDirectory);

  /// The directory in the ANSI code page, byte for byte as
  /// GetWindowsDirectoryA gives it. Failed when a character of it has no
  /// exact form there: the "A" call would put '?' or a look-alike in its
  /// place, and that path would name some other folder or none.
  FileStatus WindowsDirectory(std::string& path) override;
  FileStatus OpenForReading(const std::string& path, std::unique_ptr<InputFile>& file) override;
  FileStatus CreateForWriting(const std::string& path, std::unique_ptr<OutputFile>& file) override;
  FileStatus Probe(const std::string& path) override;
  FileStatus ReadMarks(const std::string& path, FileMarks& marks) override;
  FileStatus SetMarks(const std::string& path, const FileMarks& marks) override;
  FileStatus Remove(const std::string& path) override;
  FileStatus MoveToFreeName(const std::string& from, const std::string& to) override;
  FileStatus Replace(const std::string& target, const std::string& replacement) override;
  void Pause(std::chrono::milliseconds duration) override;

 private:
  std::wstring m_windowsDirectory;  // empty: ask the system
};

/// Maps a Win32 error code onto the port's statuses.
FileStatus FileStatusFromError(unsigned long error);

}  // namespace vsflip
