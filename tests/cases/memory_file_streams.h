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
      : bytes_(std::move(bytes)), largestRead_(largestRead) {}

  void FailAfter(std::size_t bytes) { failAfter_ = bytes; }

  FileStatus Read(void* buffer, std::size_t capacity, std::size_t& got) override {
    got = 0;
    if (position_ >= failAfter_) return FileStatus::Failed;
    got = std::min({capacity, largestRead_, bytes_.size() - position_, failAfter_ - position_});
    std::memcpy(buffer, bytes_.data() + position_, got);
    position_ += got;
    return FileStatus::Ok;
  }

 private:
  std::string bytes_;
  std::size_t largestRead_;
  std::size_t position_ = 0;
  std::size_t failAfter_ = static_cast<std::size_t>(-1);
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
