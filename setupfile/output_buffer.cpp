#include "setupfile/output_buffer.h"

#include <algorithm>
#include <cstring>

namespace vsflip {

// At least one 16-bit unit must fit.
OutputBuffer::OutputBuffer(OutputFile& file, std::size_t capacity) : file_(file), buffer_(std::max<std::size_t>(capacity, 2)) {}

void OutputBuffer::WriteOut(const char* data, std::size_t size) {
  if (status_ == FileStatus::Ok && size > 0) status_ = file_.Write(data, size);
}

void OutputBuffer::PutLong(const char* data, std::size_t size) {
  if (status_ != FileStatus::Ok) return;
  WriteOut(buffer_.data(), used_);
  used_ = 0;
  // Copying a piece the buffer cannot hold would gain no larger write.
  if (size >= buffer_.size()) {
    WriteOut(data, size);
  } else {
    std::memcpy(buffer_.data(), data, size);
    used_ = size;
  }
}

void OutputBuffer::Put(const char16_t* units, std::size_t count) {
  for (std::size_t i = 0; i < count && status_ == FileStatus::Ok; ++i) {
    if (buffer_.size() - used_ < 2) {
      WriteOut(buffer_.data(), used_);
      used_ = 0;
    }
    buffer_[used_++] = static_cast<char>(units[i] & 0xFF);
    buffer_[used_++] = static_cast<char>(units[i] >> 8);
  }
}

FileStatus OutputBuffer::Flush() {
  WriteOut(buffer_.data(), used_);
  used_ = 0;
  return status_;
}

}  // namespace vsflip
