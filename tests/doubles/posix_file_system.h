#pragma once
// The file-system port on POSIX files, for host builds: tests and the
// benchmark. Windows paths are mapped onto a host folder that stands for the
// drive ("C:\WINDOWS\INF\X.INF" -> <driveRoot>/WINDOWS/INF/X.INF); a path
// without a drive letter is used as it is. Names are compared as the host
// does (case-sensitively), and a file whose write bits are all clear counts
// as read-only, which is how Wine maps the Windows attribute.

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
  FileStatus Copy(const std::string& from, const std::string& to) override;
  FileStatus Remove(const std::string& path) override;
  FileStatus Replace(const std::string& target, const std::string& replacement) override;
  void Pause(std::chrono::milliseconds duration) override;

  /// Where a Windows path lives on the host.
  std::string HostPath(const std::string& windowsPath) const;

 private:
  std::string driveRoot_;
  std::string windowsDirectory_;
};

/// Maps an errno value onto the port's statuses.
FileStatus FileStatusFromErrno(int error);

}  // namespace vsflip
