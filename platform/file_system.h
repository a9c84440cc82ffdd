#pragma once
// The files as the program sees them: the Windows directory and the handful
// of whole-file operations the setup-file rewrite needs. Kept free of Win32
// types so the rewrite builds and is tested on any host; paths are 8-bit
// Windows paths ("C:\WINDOWS\INF\X.INF") in the system's ANSI code page.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace vsflip {

/// Outcome of a file call. "Not found" stays apart from the other failures
/// because a missing setup file or backup is an ordinary situation.
enum class FileStatus {
  Ok,
  NotFound,      // the file or a folder on its path does not exist
  AccessDenied,  // denied, or not a file
  ReadOnly,      // a read-only file that was to be replaced
  InUse,         // held open by someone else without the needed sharing
  DiskFull,
  Failed,        // any other error
};

/// The marks Windows keeps on a file beside its bytes.
struct FileMarks {
  bool readOnly = false;
  bool hidden = false;
  bool system = false;
  bool archive = false;  // changed since a backup program last copied it
};

/// A file open for binary reading. Destroying it closes it.
class InputFile {
 public:
  virtual ~InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  /// Reads up to `capacity` bytes. `got` is 0 with Ok only at the end of the
  /// file; a short read is not an end.
  virtual FileStatus Read(void* buffer, std::size_t capacity, std::size_t& got) = 0;

 protected:
  InputFile() = default;
};

/// A file open for binary writing, unbuffered: each Write reaches the system
/// or fails. Destroying it without Close closes it and ignores the result,
/// which suits only a file that is about to be removed.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Writes all `size` bytes or fails; a short write is a failure.
  virtual FileStatus Write(const void* data, std::size_t size) = 0;

  /// Forces what was written onto the disk.
  virtual FileStatus FlushToDisk() = 0;

  /// Closes the file and reports the system's last word on it. Whatever the
  /// result, the file is closed afterwards.
  virtual FileStatus Close() = 0;

 protected:
  OutputFile() = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// The Windows directory as the system reports it; it ends in a backslash
  /// only at the root of a drive.
  virtual FileStatus WindowsDirectory(std::string& path) = 0;

  /// Opens an existing file for reading while denying writers, so nobody
  /// changes it underneath a rewrite.
  virtual FileStatus OpenForReading(const std::string& path, std::unique_ptr<InputFile>& file) = 0;

  /// Creates the file, or empties an existing one, and opens it for writing
  /// without sharing. An existing file marked read-only, hidden or system is
  /// refused with AccessDenied, as Windows does.
  virtual FileStatus CreateForWriting(const std::string& path, std::unique_ptr<OutputFile>& file) = 0;

  /// Ok when a file exists at `path`, NotFound when nothing does,
  /// AccessDenied when something that is no file (a folder) is there, any
  /// other status when that cannot be told.
  virtual FileStatus Probe(const std::string& path) = 0;

  virtual FileStatus ReadMarks(const std::string& path, FileMarks& marks) = 0;
  virtual FileStatus SetMarks(const std::string& path, const FileMarks& marks) = 0;

  /// A read-only file is refused with AccessDenied, as Windows does.
  virtual FileStatus Remove(const std::string& path) = 0;

  /// Gives the file `from` the name `to`, which must be free, written
  /// through to the disk: a file that is there already stays untouched and
  /// the move fails.
  virtual FileStatus MoveToFreeName(const std::string& from, const std::string& to) = 0;

  /// Puts `replacement` in the place of `target` in one step, written through
  /// to the disk: afterwards `target` holds either its old bytes or all of
  /// the new ones. A read-only target is refused with ReadOnly, as
  /// Windows does, on every platform.
  virtual FileStatus Replace(const std::string& target, const std::string& replacement) = 0;

  /// Lets `duration` pass before a file that someone else holds is tried
  /// again. A call of the port, so that tests count the pauses instead of
  /// sleeping through them.
  virtual void Pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace vsflip
