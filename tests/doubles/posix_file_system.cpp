/*
 * Each operation turns its Windows path into a host path, makes the POSIX calls and maps errno
 * onto a status. Descriptors are owned by UniqueFd from open to close, so early returns leak none.
 * The read-only mark is taken from the file's mode bits on disk, while the other marks live in
 * m_marks under the host path. Operations that create, remove or move a file must therefore update
 * m_marks too, or a later file of that name would inherit marks that are not its own.
 */
#include "tests/doubles/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

namespace vsflip {
namespace {

// Sole owner of a descriptor, with -1 for none. Declaring the move operations removes the copy
// operations, so no two objects close the same number.
class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : m_fd(fd) {}
  ~UniqueFd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    // The previous descriptor moves into `old` and is closed when that goes out of scope. Moving
    // an object onto itself is harmless: Release() empties it first, and the exchange puts the
    // same number back.
    UniqueFd old(std::exchange(m_fd, other.Release()));
    return *this;
  }

  int get() const { return m_fd; }
  int Release() { return std::exchange(m_fd, -1); }
  bool valid() const { return m_fd >= 0; }
  /// Closes and reports the result; the descriptor is gone either way.
  int Close() { return ::close(std::exchange(m_fd, -1)); }

 private:
  int m_fd;
};

// Must be called right after the failing call, before anything else can change errno.
FileStatus LastError() { return FileStatusFromErrno(errno); }

// Makes one successful read, which may return less than `capacity`; Ok with `got` at 0 means the
// end of the file when `capacity` is not zero. A read interrupted by a signal before any data
// arrived is simply repeated.
FileStatus ReadSome(int fd, void* buffer, std::size_t capacity, std::size_t& got) {
  got = 0;
  for (;;) {
    ssize_t n = ::read(fd, buffer, capacity);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return FileStatus::Ok;
    }
    if (errno != EINTR) return LastError();
  }
}

// A write may take only part of the data: if 6 of 10 bytes go in, the loop continues with the
// remaining 4. On failure, the bytes already taken stay in the file.
FileStatus WriteAll(int fd, const void* data, std::size_t size) {
  const char* next = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, next, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    // Without this, a write that takes nothing and reports no error would repeat forever.
    if (n == 0) return FileStatus::Failed;
    next += n;
    size -= static_cast<std::size_t>(n);
  }
  return FileStatus::Ok;
}

// Windows opens no folder as a file; neither does this port.
FileStatus OpenFile(const std::string& path, int flags, UniqueFd& fd) {
  UniqueFd opened(::open(path.c_str(), flags | O_CLOEXEC, 0666));
  if (!opened.valid()) return LastError();
  struct stat info {};
  // Checks the descriptor and not the path, so the answer is about the file actually opened. The
  // check is needed because POSIX lets a folder be opened for reading. `fd` is set only once it
  // has passed.
  if (::fstat(opened.get(), &info) != 0) return LastError();
  if (!S_ISREG(info.st_mode)) return FileStatus::AccessDenied;
  fd = std::move(opened);
  return FileStatus::Ok;
}

class PosixInputFile final : public InputFile {
 public:
  explicit PosixInputFile(UniqueFd fd) : m_fd(std::move(fd)) {}
  FileStatus Read(void* buffer, std::size_t capacity, std::size_t& got) override {
    return ReadSome(m_fd.get(), buffer, capacity, got);
  }

 private:
  UniqueFd m_fd;
};

// After Close() the descriptor is -1, so further calls, a second Close() included, return Failed.
// If Close() is never called, the destructor closes the file and the result is lost.
class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(UniqueFd fd) : m_fd(std::move(fd)) {}
  FileStatus Write(const void* data, std::size_t size) override {
    if (!m_fd.valid()) return FileStatus::Failed;
    return WriteAll(m_fd.get(), data, size);
  }
  FileStatus FlushToDisk() override {
    if (!m_fd.valid()) return FileStatus::Failed;
    return ::fsync(m_fd.get()) == 0 ? FileStatus::Ok : LastError();
  }
  FileStatus Close() override {
    if (!m_fd.valid()) return FileStatus::Failed;
    return m_fd.Close() == 0 ? FileStatus::Ok : LastError();
  }

 private:
  UniqueFd m_fd;
};

// "/a/b" gives "/a" and "b" gives ".". A slash at position 0 needs its own case, since cutting
// there would leave an empty path.
std::string ParentFolder(const std::string& hostPath) {
  std::size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

// A move is done and cannot be taken back; syncing the folder only makes it
// last through a power cut, so its failure is not reported.
void SyncFolderOf(const std::string& hostPath) {
  UniqueFd folder(::open(ParentFolder(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) ::fsync(folder.get());
}

}  // namespace

// Errors not listed become Failed, among them EEXIST and EXDEV from a move. ReadOnly does not come
// from here; Replace() decides it from the mode bits.
FileStatus FileStatusFromErrno(int error) {
  switch (error) {
    case 0: return FileStatus::Ok;
    case ENOENT:
    case ENOTDIR: return FileStatus::NotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return FileStatus::AccessDenied;
    case EBUSY:
    case ETXTBSY: return FileStatus::InUse;
    case ENOSPC:
    case EDQUOT: return FileStatus::DiskFull;
    default: return FileStatus::Failed;
  }
}

PosixFileSystem::PosixFileSystem(std::string driveRoot, std::string windowsDirectory)
    : m_driveRoot(std::move(driveRoot)), m_windowsDirectory(std::move(windowsDirectory)) {}

std::string PosixFileSystem::HostPath(const std::string& windowsPath) const {
  bool hasDrive = windowsPath.size() >= 2 && windowsPath[1] == ':' &&
                  ((windowsPath[0] >= 'A' && windowsPath[0] <= 'Z') || (windowsPath[0] >= 'a' && windowsPath[0] <= 'z'));
  // The drive letter itself is dropped, so all drives share one root. Backslashes are turned in
  // paths without a drive as well.
  std::string host = hasDrive ? m_driveRoot + windowsPath.substr(2) : windowsPath;
  for (char& c : host) {
    if (c == '\\') c = '/';
  }
  return host;
}

FileStatus PosixFileSystem::WindowsDirectory(std::string& path) {
  path = m_windowsDirectory;
  return path.empty() ? FileStatus::Failed : FileStatus::Ok;
}

FileStatus PosixFileSystem::OpenForReading(const std::string& path, std::unique_ptr<InputFile>& file) {
  // POSIX has no share modes; writers cannot be kept out here.
  UniqueFd fd;
  FileStatus status = OpenFile(HostPath(path), O_RDONLY, fd);
  if (status != FileStatus::Ok) return status;
  file = std::make_unique<PosixInputFile>(std::move(fd));
  return FileStatus::Ok;
}

FileStatus PosixFileSystem::CreateForWriting(const std::string& path, std::unique_ptr<OutputFile>& file) {
  FileMarks marks;
  // Has to come before the open, because O_TRUNC empties the file at once. If the marks cannot be
  // read, as for a file that does not exist yet, the open decides.
  if (ReadMarks(path, marks) == FileStatus::Ok && (marks.readOnly || marks.hidden || marks.system)) {
    return FileStatus::AccessDenied;
  }
  std::string host = HostPath(path);
  UniqueFd fd;
  FileStatus status = OpenFile(host, O_WRONLY | O_CREAT | O_TRUNC, fd);
  if (status != FileStatus::Ok) return status;
  m_marks.erase(host);  // as on Windows, the file is left marked changed and nothing else
  file = std::make_unique<PosixOutputFile>(std::move(fd));
  return FileStatus::Ok;
}

FileStatus PosixFileSystem::Probe(const std::string& path) {
  struct stat info {};
  // lstat looks at a link itself, so a link whose target is gone still counts as present, while
  // ReadMarks() follows links.
  if (::lstat(HostPath(path).c_str(), &info) != 0) return LastError();
  return S_ISDIR(info.st_mode) ? FileStatus::AccessDenied : FileStatus::Ok;
}

FileStatus PosixFileSystem::ReadMarks(const std::string& path, FileMarks& marks) {
  std::string host = HostPath(path);
  struct stat info {};
  if (::stat(host.c_str(), &info) != 0) return LastError();
  if (!S_ISREG(info.st_mode)) return FileStatus::AccessDenied;
  auto kept = m_marks.find(host);
  marks = kept == m_marks.end() ? FileMarks{false, false, false, true} : kept->second;
  // The mode bits override the stored mark, so a change made outside this object is seen: 0444
  // reads as read-only, 0644 does not.
  marks.readOnly = (info.st_mode & 0222) == 0;
  return FileStatus::Ok;
}

FileStatus PosixFileSystem::SetMarks(const std::string& path, const FileMarks& marks) {
  std::string host = HostPath(path);
  struct stat info {};
  if (::stat(host.c_str(), &info) != 0) return LastError();
  if (!S_ISREG(info.st_mode)) return FileStatus::AccessDenied;
  // Setting the mark clears all three write bits, 0644 to 0444; lifting it gives back only the
  // owner's, 0444 to 0644. The marks are stored after chmod succeeds, so a failure leaves them
  // unchanged.
  mode_t mode = marks.readOnly ? info.st_mode & ~0222 : info.st_mode | 0200;
  if (::chmod(host.c_str(), mode & 07777) != 0) return LastError();
  m_marks[host] = marks;
  return FileStatus::Ok;
}

FileStatus PosixFileSystem::Remove(const std::string& path) {
  FileMarks marks;
  // unlink asks for write permission on the folder, not on the file, so a read-only file has to be
  // refused here.
  if (ReadMarks(path, marks) == FileStatus::Ok && marks.readOnly) return FileStatus::AccessDenied;
  std::string host = HostPath(path);
  if (::unlink(host.c_str()) != 0) return LastError();
  m_marks.erase(host);
  return FileStatus::Ok;
}

// A taken name makes link fail with EEXIST, reported as Failed, and leaves both files as they
// were.
FileStatus PosixFileSystem::MoveToFreeName(const std::string& from, const std::string& to) {
  std::string hostFrom = HostPath(from), hostTo = HostPath(to);
  // A hard link is made only where no name is: the move never replaces.
  if (::link(hostFrom.c_str(), hostTo.c_str()) != 0) return LastError();
  ::unlink(hostFrom.c_str());
  MoveMarks(hostFrom, hostTo);
  SyncFolderOf(hostTo);
  return FileStatus::Ok;
}

FileStatus PosixFileSystem::Replace(const std::string& target, const std::string& replacement) {
  std::string hostTarget = HostPath(target);
  struct stat info {};
  // rename would replace a read-only target without complaint, so the mode is checked first. A
  // missing target is no error: the replacement then just takes the name.
  if (::stat(hostTarget.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return FileStatus::AccessDenied;
    if ((info.st_mode & 0222) == 0) return FileStatus::ReadOnly;
  } else if (errno != ENOENT) {
    return LastError();
  }
  std::string hostReplacement = HostPath(replacement);
  if (::rename(hostReplacement.c_str(), hostTarget.c_str()) != 0) return LastError();
  MoveMarks(hostReplacement, hostTarget);
  SyncFolderOf(hostTarget);
  return FileStatus::Ok;
}

void PosixFileSystem::MoveMarks(const std::string& hostFrom, const std::string& hostTo) {
  auto kept = m_marks.find(hostFrom);
  // A source without an entry has default marks, so the entry of the file formerly at the
  // destination must go, or the moved file would take it over.
  if (kept == m_marks.end()) {
    m_marks.erase(hostTo);
    return;
  }
  m_marks[hostTo] = kept->second;
  m_marks.erase(hostFrom);
}

// Blocks the calling thread; a FaultyFileSystem around this port does not pass its pauses on.
void PosixFileSystem::Pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace vsflip
