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
      : m_root(MakeTempFolder()), m_port(m_root, atDriveRoot ? "C:\\" : "C:\\WINDOWS") {
    fs::create_directories(m_port.HostPath(atDriveRoot ? "C:\\" : "C:\\WINDOWS"));
  }
  ~PosixFileLab() override {
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }

  FileSystem& Port() override { return m_port; }

  void Put(const std::string& path, const std::string& bytes) override {
    fs::path host = m_port.HostPath(path);
    fs::create_directories(host.parent_path());
    std::ofstream file(host, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) throw std::runtime_error("cannot write " + host.string());
  }

  std::string Get(const std::string& path, bool& exists) override {
    std::ifstream file(m_port.HostPath(path), std::ios::binary);
    exists = file.is_open() && fs::is_regular_file(m_port.HostPath(path));
    if (!exists) return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  void MakeFolder(const std::string& path) override { fs::create_directories(m_port.HostPath(path)); }

  bool FolderExists(const std::string& path) override { return fs::is_directory(m_port.HostPath(path)); }

  // Clearing every write bit is how Wine stores the read-only attribute.
  void SetReadOnly(const std::string& path, bool readOnly) override {
    fs::permissions(m_port.HostPath(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
  }

  bool IsReadOnly(const std::string& path) override {
    struct stat info {};
    return ::stat(m_port.HostPath(path).c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
  }

  std::set<std::string> List(const std::string& folder) override {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(m_port.HostPath(folder), error)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::string m_root;
  PosixFileSystem m_port;
};

}  // namespace

std::unique_ptr<FileLab> MakeFileLab(bool windowsDirectoryAtDriveRoot) {
  return std::make_unique<PosixFileLab>(windowsDirectoryAtDriveRoot);
}

}  // namespace vsflip::test
