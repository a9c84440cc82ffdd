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
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }

  /// Two bytes, little-endian.
  std::uint16_t Word() {
    unsigned low = Byte();
    return static_cast<std::uint16_t>(low | unsigned{Byte()} << 8);
  }

  /// Up to `count` bytes, fewer where the input ends.
  std::string Bytes(std::size_t count) {
    std::size_t taken = count < size_ - position_ ? count : size_ - position_;
    std::string bytes(reinterpret_cast<const char*>(data_ + position_), taken);
    position_ += taken;
    return bytes;
  }

  std::string Rest() { return Bytes(size_ - position_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace vsflip::fuzz
