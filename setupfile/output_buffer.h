#pragma once
// Collects small pieces of output and hands them to a file in large writes,
// checking every one. After the first failure it drops everything and keeps
// that failure for Flush to report.

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/file_system.h"

namespace vsflip {

class OutputBuffer {
 public:
  static constexpr std::size_t kDefaultCapacity = 64 * 1024;

  explicit OutputBuffer(OutputFile& file, std::size_t capacity = kDefaultCapacity);
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Put(const char* data, std::size_t size) {
    // Most pieces are short and fit; only the rest take the slow way.
    if (size <= buffer_.size() - used_ && status_ == FileStatus::Ok) {
      std::memcpy(buffer_.data() + used_, data, size);
      used_ += size;
      return;
    }
    PutLong(data, size);
  }
  /// Puts 16-bit units as little-endian byte pairs, whatever the host's order.
  void Put(const char16_t* units, std::size_t count);

  /// Room for up to `size` bytes written straight into the buffer, which
  /// grows to `size` if it is smaller; Commit then takes what was written.
  char* Reserve(std::size_t size);
  void Commit(std::size_t size) {
    if (status_ == FileStatus::Ok) used_ += size;
  }

  /// Writes whatever is held; returns the first failure of any write so far.
  FileStatus Flush();

  FileStatus status() const { return status_; }

 private:
  void PutLong(const char* data, std::size_t size);
  void WriteOut(const char* data, std::size_t size);

  OutputFile& file_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  FileStatus status_ = FileStatus::Ok;
};

}  // namespace vsflip
