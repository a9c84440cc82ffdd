#pragma once
// The streaming heart of the setup-file rewrite: takes a text in chunks of
// code units (bytes, or 16-bit units of a UTF-16 file), replaces a token
// wherever it stands, even across chunks, and applies the C runtime's
// text-mode rules as a read in text mode followed by a write in text mode
// would: a CR LF pair stays, a lone LF becomes CR LF, a lone CR stays, and a
// Ctrl-Z unit ends the text. Memory stays at one chunk plus a token's length.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "setupfile/output_buffer.h"

namespace vsflip {

template <typename Unit>
class TextPatcher {
 public:
  static constexpr std::size_t kDefaultChunk = 64 * 1024;

  /// Neither token may hold a CR, LF or Ctrl-Z unit, and `find` is not
  /// empty: the text-mode rules and the replacement then never meet, so
  /// their order does not matter (see IsPatchableToken).
  TextPatcher(std::basic_string_view<Unit> find, std::basic_string_view<Unit> replacement, OutputBuffer& out,
              std::size_t chunk = kDefaultChunk);
  TextPatcher(const TextPatcher&) = delete;
  TextPatcher& operator=(const TextPatcher&) = delete;

  /// Room for the next units of the input; never empty before the end.
  Unit* Space() { return buffer_.data() + held_; }
  std::size_t SpaceSize() const { return capacity_ - held_; }

  /// Takes `count` units just put into Space(); `last` marks the end of the
  /// input. Returns false once the text has ended, by `last` or by a Ctrl-Z,
  /// after which further input is not wanted.
  bool Take(std::size_t count, bool last);

  bool Ended() const { return ended_; }
  long long Replacements() const { return replacements_; }

 private:
  bool MatchesAfterFirst(const Unit* at) const;
  void Process(std::size_t length, bool last);

  std::basic_string<Unit> find_;
  std::basic_string<Unit> replacement_;
  OutputBuffer& out_;
  std::size_t capacity_;      // a chunk and what is carried over
  std::vector<Unit> buffer_;  // the capacity and a word more, so words can be read past the end
  std::size_t held_ = 0;      // units carried over from the last chunk, at the buffer's start
  Unit before_ = 0;           // the input unit before the buffer's first one
  bool ended_ = false;
  long long replacements_ = 0;
};

/// Whether a token can be given to TextPatcher.
template <typename Unit>
bool IsPatchableToken(std::basic_string_view<Unit> token, bool mayBeEmpty) {
  if (token.empty()) return mayBeEmpty;
  for (Unit unit : token) {
    if (unit == Unit('\r') || unit == Unit('\n') || unit == Unit(0x1A)) return false;
  }
  return true;
}

// Bytes have a faster loop of their own.
template <>
void TextPatcher<char>::Process(std::size_t length, bool last);

extern template class TextPatcher<char>;
extern template class TextPatcher<char16_t>;

}  // namespace vsflip
