#pragma once
// The file-system port on POSIX files, for host builds: tests and the
// benchmark. Windows paths are mapped onto a host folder that stands for the
// drive ("C:\WINDOWS\INF\X.INF" -> <driveRoot>/WINDOWS/INF/X.INF); a path
// without a drive letter is used as it is. Names are compared as the host
// does (case-sensitively), and a file whose write bits are all clear counts
// as read-only, which is how Wine maps the Windows attribute. The hidden,
// system and archive marks, which POSIX files lack, are kept by this object
// and follow a file through its moves; Windows' refusals that hang on the
// marks (creating over a marked file, removing a read-only one) hold here
// too, even for root.

#include <map>
#include <string>

#include "platform/file_system.h"

namespace vsflip {

class PosixFileSystem final : public FileSystem {
 public:
  PosixFileSystem(std::string driveRoot, std::string windowsDirectory);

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

  /// Where a Windows path lives on the host.
  std::string HostPath(const std::string& windowsPath) const;

 private:
  void MoveMarks(const std::string& hostFrom, const std::string& hostTo);

  std::string m_driveRoot;
  std::string m_windowsDirectory;
  // By host path: the marks of files this port made or marked. Any other
  // file has only the archive mark, as a file fresh from a copy has.
  std::map<std::string, FileMarks> m_marks;
};

/// Maps an errno value onto the port's statuses.
FileStatus FileStatusFromErrno(int error);

}  // namespace vsflip
