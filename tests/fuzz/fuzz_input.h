#pragma once
// Reads a fuzz input from its front: a few bytes that lay out the situation,
// then whatever is left as the text or path under test. Past the end every
// read gives zero, so any input, even an empty one, is a valid situation.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vsflip::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  std::uint8_t Byte() { return m_position < m_size ? m_data[m_position++] : 0; }

  /// Two bytes, little-endian.
  std::uint16_t Word() {
    unsigned low = Byte();
    return static_cast<std::uint16_t>(low | unsigned{Byte()} << 8);
  }

  /// Up to `count` bytes, fewer where the input ends.
  std::string Bytes(std::size_t count) {
    std::size_t taken = count < m_size - m_position ? count : m_size - m_position;
    std::string bytes(reinterpret_cast<const char*>(m_data + m_position), taken);
    m_position += taken;
    return bytes;
  }

  std::string Rest() { return Bytes(m_size - m_position); }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
};

}  // namespace vsflip::fuzz
