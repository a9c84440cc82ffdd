#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/cases/file_lab.h"
#include "tests/doubles/posix_file_system.h"

namespace vsflip::test {
namespace {

namespace fs = std::filesystem;

std::string MakeTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vsflip-files-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  return pattern;
}

class PosixFileLab final : public FileLab {
 public:
  explicit PosixFileLab(bool atDriveRoot)
      : root_(MakeTempFolder()), port_(root_, atDriveRoot ? "C:\\" : "C:\\WINDOWS") {
    fs::create_directories(port_.HostPath(atDriveRoot ? "C:\\" : "C:\\WINDOWS"));
  }
  ~PosixFileLab() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  FileSystem& Port() override { return port_; }

  void Put(const std::string& path, const std::string& bytes) override {
    fs::path host = port_.HostPath(path);
    fs::create_directories(host.parent_path());
    std::ofstream file(host, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) throw std::runtime_error("cannot write " + host.string());
  }

  std::string Get(const std::string& path, bool& exists) override {
    std::ifstream file(port_.HostPath(path), std::ios::binary);
    exists = file.is_open() && fs::is_regular_file(port_.HostPath(path));
    if (!exists) return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  void MakeFolder(const std::string& path) override { fs::create_directories(port_.HostPath(path)); }

  bool FolderExists(const std::string& path) override { return fs::is_directory(port_.HostPath(path)); }

  // Clearing every write bit is how Wine stores the read-only attribute.
  void SetReadOnly(const std::string& path, bool readOnly) override {
    fs::permissions(port_.HostPath(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
  }

  bool IsReadOnly(const std::string& path) override {
    struct stat info {};
    return ::stat(port_.HostPath(path).c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
  }

  std::set<std::string> List(const std::string& folder) override {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(port_.HostPath(folder), error)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::string root_;
  PosixFileSystem port_;
};

}  // namespace

std::unique_ptr<FileLab> MakeFileLab(bool windowsDirectoryAtDriveRoot) {
  return std::make_unique<PosixFileLab>(windowsDirectoryAtDriveRoot);
}

}  // namespace vsflip::test
