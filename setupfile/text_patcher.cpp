#include "setupfile/text_patcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vsflip {
namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
constexpr char16_t kCtrlZ = 0x1A;

// Index of the first unit at or after `from` that is `a` or `b`, else `end`.
std::size_t FindEither(const char16_t* data, std::size_t from, std::size_t end, char16_t a, char16_t b) {
  while (from < end && data[from] != a && data[from] != b) ++from;
  return from;
}

std::size_t FindUnit(const char16_t* data, std::size_t from, std::size_t end, char16_t unit) {
  return static_cast<std::size_t>(std::find(data + from, data + end, unit) - data);
}

std::size_t FindUnit(const char* data, std::size_t from, std::size_t end, char unit) {
  const void* found = std::memchr(data + from, static_cast<unsigned char>(unit), end - from);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : end;
}

}  // namespace

template <typename Unit>
TextPatcher<Unit>::TextPatcher(std::basic_string_view<Unit> find, std::basic_string_view<Unit> replacement,
                               OutputBuffer& out, std::size_t chunk)
    : find_(find),
      replacement_(replacement),
      out_(out),
      capacity_(std::max<std::size_t>(chunk, 1) + find.size()),
      buffer_(capacity_ + 8) {}

// The first unit is known to match. The tokens are a few units long, so a
// plain loop beats a call to a library compare.
template <typename Unit>
bool TextPatcher<Unit>::MatchesAfterFirst(const Unit* at) const {
  for (std::size_t i = 1; i < find_.size(); ++i) {
    if (at[i] != find_[i]) return false;
  }
  return true;
}

template <typename Unit>
bool TextPatcher<Unit>::Take(std::size_t count, bool last) {
  if (ended_) return false;
  std::size_t length = held_ + count;
  std::size_t ctrlZ = FindUnit(buffer_.data(), held_, length, Unit(kCtrlZ));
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
  static constexpr Unit kCarriageReturn = Unit(kCr);
  const Unit* data = buffer_.data();
  const std::size_t tokenLength = find_.size();
  const Unit first = find_[0];
  // Unless the input ends here, the last few units may begin a token that
  // goes on in the next chunk; they are carried over undecided.
  const std::size_t undecided = last ? length : length - std::min(length, tokenLength - 1);

  std::size_t emitted = 0;  // units before this one are written out
  std::size_t next = 0;     // units before this one are looked at
  for (;;) {
    std::size_t at = FindEither(data, next, length, first, Unit(kLf));
    if (at >= undecided) break;
    next = at + 1;
    if (data[at] == Unit(kLf)) {
      // A CR LF pair passes as it is and stays inside the run being copied;
      // only a lone LF breaks the run to gain its CR.
      Unit previous = at > 0 ? data[at - 1] : before_;
      if (previous != Unit(kCr)) {
        out_.Put(data + emitted, at - emitted);
        out_.Put(&kCarriageReturn, 1);
        emitted = at;
      }
    } else if (length - at >= tokenLength && MatchesAfterFirst(data + at)) {
      out_.Put(data + emitted, at - emitted);
      out_.Put(replacement_.data(), replacement_.size());
      ++replacements_;
      emitted = next = at + tokenLength;
    }
  }

  const std::size_t carried = std::max(emitted, undecided);
  out_.Put(data + emitted, carried - emitted);
  if (carried > 0) before_ = data[carried - 1];
  held_ = length - carried;
  std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(carried),
            buffer_.begin() + static_cast<std::ptrdiff_t>(length), buffer_.begin());
}

// Bytes take a faster road to the same result as the general loop above:
// words without a quote or line end are copied eight bytes at a time
// straight into the output, and tokens of up to eight bytes are compared as
// one masked word. Each input unit gives at most two output units (a lone
// LF) or its share of a replacement, plus room for stores that run a little
// past their end.
template <>
void TextPatcher<char>::Process(std::size_t length, bool last) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  // Everything the loop needs is in locals: stores through a char pointer
  // may alias any member, which would make the compiler reload them all.
  const char* in = buffer_.data();
  const std::size_t tokenLength = find_.size();
  const std::size_t replacementLength = replacement_.size();
  const char* replacement = replacement_.data();
  const char first = find_[0];
  const std::size_t undecided = last ? length : length - std::min(length, tokenLength - 1);

  // Byte arrays laid into words keep every mask in memory order, whatever
  // the host's byte order.
  const bool shortToken = tokenLength <= 8;
  char bytes[8] = {}, maskBytes[8] = {};
  std::memcpy(bytes, find_.data(), std::min<std::size_t>(tokenLength, 8));
  std::memset(maskBytes, 0xFF, std::min<std::size_t>(tokenLength, 8));
  std::uint64_t findWord, findMask;
  std::memcpy(&findWord, bytes, 8);
  std::memcpy(&findMask, maskBytes, 8);
  const bool shortReplacement = replacementLength <= 16;
  char padded[16] = {};
  std::memcpy(padded, replacement, std::min<std::size_t>(replacementLength, 16));

  const std::uint64_t fillFirst = kOnes * static_cast<unsigned char>(first);
  const std::uint64_t fillLf = kOnes * static_cast<unsigned char>('\n');
  const std::size_t growth = std::max<std::size_t>(2, (replacementLength + tokenLength - 1) / tokenLength);
  char* const start = out_.Reserve(growth * length + 16 + replacementLength);
  char* o = start;
  std::size_t i = 0;
  long long replacements = 0;
  for (;;) {
    while (i + 8 <= undecided) {
      std::uint64_t word;
      std::memcpy(&word, in + i, 8);
      std::uint64_t x = word ^ fillFirst, y = word ^ fillLf;
      if (((x - kOnes) & ~x & kHighs) | ((y - kOnes) & ~y & kHighs)) break;
      std::memcpy(o, &word, 8);
      i += 8;
      o += 8;
    }
    while (i < undecided && in[i] != first && in[i] != '\n') *o++ = in[i++];
    if (i >= undecided) break;

    if (in[i] == '\n') {
      char previous = i > 0 ? in[i - 1] : before_;
      if (previous != '\r') *o++ = '\r';
      *o++ = '\n';
      ++i;
      continue;
    }
    bool match = false;
    if (length - i >= tokenLength) {
      if (shortToken) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        match = ((word ^ findWord) & findMask) == 0;
      } else {
        match = MatchesAfterFirst(in + i);
      }
    }
    if (!match) {
      *o++ = in[i++];
      continue;
    }
    if (shortReplacement) {
      std::memcpy(o, padded, 16);
    } else {
      std::memcpy(o, replacement, replacementLength);
    }
    o += replacementLength;
    i += tokenLength;
    ++replacements;
  }

  // Everything before `i` is written; from there on it is carried.
  replacements_ += replacements;
  out_.Commit(static_cast<std::size_t>(o - start));
  if (i > 0) before_ = in[i - 1];
  held_ = length - i;
  std::memmove(buffer_.data(), in + i, held_);
}

template class TextPatcher<char>;
template class TextPatcher<char16_t>;

}  // namespace vsflip
