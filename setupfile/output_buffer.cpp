#include "setupfile/output_buffer.h"

#include <algorithm>
#include <cstring>

namespace vsflip {

// At least one 16-bit unit must fit.
OutputBuffer::OutputBuffer(OutputFile& file, std::size_t capacity) : m_file(file), m_buffer(std::max<std::size_t>(capacity, 2)) {}

void OutputBuffer::WriteOut(const char* data, std::size_t size) {
  if (m_status == FileStatus::Ok && size > 0) m_status = m_file.Write(data, size);
}

void OutputBuffer::PutLong(const char* data, std::size_t size) {
  if (m_status != FileStatus::Ok) return;
  WriteOut(m_buffer.data(), m_used);
  m_used = 0;
  // Copying a piece the buffer cannot hold would gain no larger write.
  if (size >= m_buffer.size()) {
    WriteOut(data, size);
  } else {
    std::memcpy(m_buffer.data(), data, size);
    m_used = size;
  }
}

void OutputBuffer::Put(const char16_t* units, std::size_t count) {
  for (std::size_t i = 0; i < count && m_status == FileStatus::Ok; ++i) {
    if (m_buffer.size() - m_used < 2) {
      WriteOut(m_buffer.data(), m_used);
      m_used = 0;
    }
    m_buffer[m_used++] = static_cast<char>(units[i] & 0xFF);
    m_buffer[m_used++] = static_cast<char>(units[i] >> 8);
  }
}

FileStatus OutputBuffer::Flush() {
  WriteOut(m_buffer.data(), m_used);
  m_used = 0;
  return m_status;
}

}  // namespace vsflip
