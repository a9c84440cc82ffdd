#pragma once
// One streaming pass over a setup file: token replacement plus the C
// runtime's text-mode rules, as a read and a write in text mode would apply
// them (CR LF stays, a lone LF becomes CR LF, a lone CR stays, a Ctrl-Z unit
// ends the text). A file that starts with FF FE is UTF-16LE, its mark kept;
// any other is handled byte by byte, NUL bytes included.

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vsflip {

/// Gathers the rewrite's many small pieces into large writes. After the first
/// failed write it drops everything and keeps that failure for Flush.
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

inline constexpr std::size_t kRewriteChunk = 64 * 1024;

struct RewriteResult {
  FileStatus status = FileStatus::Ok;  // the first read failure
  long long replacements = 0;
  long long kept = 0;  // `replacement` tokens the text held already, counted apart from `find`'s
};

/// Puts the rewritten text of `in` into `out`, which the caller flushes, in
/// memory of `chunk` units and two tokens. The tokens are ASCII without CR,
/// LF or Ctrl-Z and `find` is not empty; other tokens give Failed, nothing
/// read.
/// Each token is counted as a search for it alone would count it, so one
/// that shares a quote with the other (`"PAL"NTSC"`) is counted too.
RewriteResult RewriteText(InputFile& in, OutputBuffer& out, std::string_view find, std::string_view replacement,
                          std::size_t chunk = kRewriteChunk);

}  // namespace vsflip
