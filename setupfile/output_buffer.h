#pragma once
// Gathers the rewrite's many small pieces into large writes. After the first
// failed write it drops everything and keeps that failure for Flush.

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
    // Inline for the common short piece that fits.
    if (size <= m_buffer.size() - m_used && m_status == FileStatus::Ok) {
      std::memcpy(m_buffer.data() + m_used, data, size);
      m_used += size;
      return;
    }
    PutLong(data, size);
  }
  /// Little-endian, whatever the host's byte order.
  void Put(const char16_t* units, std::size_t count);

  /// Returns the first failure of any write so far.
  FileStatus Flush();

  FileStatus status() const { return m_status; }

 private:
  void PutLong(const char* data, std::size_t size);
  void WriteOut(const char* data, std::size_t size);

  OutputFile& m_file;
  std::vector<char> m_buffer;
  std::size_t m_used = 0;
  FileStatus m_status = FileStatus::Ok;
};

}  // namespace vsflip
