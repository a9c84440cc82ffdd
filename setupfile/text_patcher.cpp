#include "setupfile/text_patcher.h"

#include <algorithm>
#include <cstring>

namespace vsflip {
namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
constexpr char16_t kCtrlZ = 0x1A;

}  // namespace

template <typename Unit>
TextPatcher<Unit>::TextPatcher(std::basic_string_view<Unit> find, std::basic_string_view<Unit> replacement,
                               OutputBuffer& out, std::size_t chunk)
    : find_(find), replacement_(replacement), out_(out), buffer_(std::max<std::size_t>(chunk, 1) + find.size()) {}

template <typename Unit>
std::size_t TextPatcher<Unit>::Find(Unit unit, std::size_t from, std::size_t end) const {
  const Unit* data = buffer_.data();
  if constexpr (sizeof(Unit) == 1) {
    const void* found = std::memchr(data + from, static_cast<unsigned char>(unit), end - from);
    return found ? static_cast<std::size_t>(static_cast<const Unit*>(found) - data) : end;
  } else {
    return static_cast<std::size_t>(std::find(data + from, data + end, unit) - data);
  }
}

template <typename Unit>
bool TextPatcher<Unit>::Take(std::size_t count, bool last) {
  if (ended_) return false;
  std::size_t length = held_ + count;
  std::size_t ctrlZ = Find(Unit(kCtrlZ), held_, length);
  if (ctrlZ < length) {
    length = ctrlZ;
    last = true;
  }
  Process(length, last);
  ended_ = last;
  return !ended_;
}

template <typename Unit>
void TextPatcher<Unit>::Process(std::size_t length, bool last) {
  static constexpr Unit kLineEnd[] = {Unit(kCr), Unit(kLf)};
  const Unit* data = buffer_.data();
  const std::size_t tokenLength = find_.size();
  const Unit first = find_[0];

  std::size_t emitted = 0;  // units before this one are written out
  std::size_t token = Find(first, 0, length);
  std::size_t lineEnd = Find(Unit(kLf), 0, length);
  for (;;) {
    if (lineEnd < token) {
      out_.Put(data + emitted, lineEnd - emitted);
      Unit previous = lineEnd > 0 ? data[lineEnd - 1] : before_;
      if (previous == Unit(kCr)) {
        out_.Put(kLineEnd + 1, 1);
      } else {
        out_.Put(kLineEnd, 2);
      }
      emitted = lineEnd + 1;
      lineEnd = Find(Unit(kLf), emitted, length);
      continue;
    }
    if (token == length) break;
    if (length - token < tokenLength) {
      // The token may go on in the next chunk: keep its start back.
      if (!last) break;
      token = length;
      continue;
    }
    if (std::equal(find_.begin(), find_.end(), data + token)) {
      out_.Put(data + emitted, token - emitted);
      out_.Put(replacement_.data(), replacement_.size());
      ++replacements_;
      emitted = token + tokenLength;
      token = Find(first, emitted, length);
    } else {
      token = Find(first, token + 1, length);
    }
  }

  // Everything before `token` is decided; from there on it is carried.
  out_.Put(data + emitted, token - emitted);
  if (token > 0) before_ = data[token - 1];
  held_ = length - token;
  std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(token),
            buffer_.begin() + static_cast<std::ptrdiff_t>(length), buffer_.begin());
}

template class TextPatcher<char>;
template class TextPatcher<char16_t>;

}  // namespace vsflip
