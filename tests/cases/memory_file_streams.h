#pragma once
// Streams over strings, for running the text rewrite without files. The
// input hands out at most a few bytes per read, as a real file may, and can
// be told to fail after some bytes.

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/file_system.h"

namespace vsflip::test {

class StringInputFile final : public InputFile {
 public:
  explicit StringInputFile(std::string bytes, std::size_t largestRead = static_cast<std::size_t>(-1))
      : m_bytes(std::move(bytes)), m_largestRead(largestRead) {}

  void FailAfter(std::size_t bytes) { m_failAfter = bytes; }

  FileStatus Read(void* buffer, std::size_t capacity, std::size_t& got) override {
    got = 0;
    if (m_position >= m_failAfter) return FileStatus::Failed;
    got = std::min({capacity, m_largestRead, m_bytes.size() - m_position, m_failAfter - m_position});
    std::memcpy(buffer, m_bytes.data() + m_position, got);
    m_position += got;
    return FileStatus::Ok;
  }

 private:
  std::string m_bytes;
  std::size_t m_largestRead;
  std::size_t m_position = 0;
  std::size_t m_failAfter = static_cast<std::size_t>(-1);
};

class StringOutputFile final : public OutputFile {
 public:
  FileStatus Write(const void* data, std::size_t size) override {
    bytes.append(static_cast<const char*>(data), size);
    ++writes;
    return FileStatus::Ok;
  }
  FileStatus FlushToDisk() override { return FileStatus::Ok; }
  FileStatus Close() override { return FileStatus::Ok; }

  std::string bytes;
  int writes = 0;
};

}  // namespace vsflip::test
