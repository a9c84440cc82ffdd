#pragma once
// A place to lay out files under a Windows directory and look at the result,
// with the file-system port under test inside it. The host tests run it on
// real files in a temporary folder that stands for drive C:, the Windows
// tests on the real files of a throwaway Wine prefix; every case must pass
// on both. Paths are full Windows paths.

#include <memory>
#include <set>
#include <string>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "tests/doubles/stand_in_code_pages.h"

namespace vsflip::test {

class FileLab {
 public:
  virtual ~FileLab() = default;

  /// The port the code under test uses.
  virtual FileSystem& Port() = 0;

  /// Writes a file with exactly these bytes, making its folders.
  virtual void Put(const std::string& path, const std::string& bytes) = 0;
  /// The file's bytes; `exists` tells whether there is a file.
  virtual std::string Get(const std::string& path, bool& exists) = 0;
  virtual void MakeFolder(const std::string& path) = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  virtual void SetReadOnly(const std::string& path, bool readOnly) = 0;
  virtual bool IsReadOnly(const std::string& path) = 0;
  /// Names of everything in a folder; empty when there is no such folder.
  virtual std::set<std::string> List(const std::string& folder) = 0;
};

/// The code page of the labs' paths: they are plain ASCII, and the test
/// programs that use a lab run on a Western system.
inline const SingleByteCodePage kWesternCodePage;

/// The lab of this test program. Its Windows directory is an ordinary one,
/// or the root of a drive ("C:\"). Whatever a case leaves behind goes with
/// the lab.
std::unique_ptr<FileLab> MakeFileLab(bool windowsDirectoryAtDriveRoot = false);

}  // namespace vsflip::test
