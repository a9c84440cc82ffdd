#include "setupfile/rewrite_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vsflip {
namespace {

constexpr char kCr = '\r', kLf = '\n', kCtrlZ = 0x1A;

// Tokens without line ends or Ctrl-Z never meet the text-mode rules, so
// replacing and applying those rules can happen in either order.
bool IsPatchableToken(std::string_view token) { return token.find_first_of("\r\n\x1A") == std::string_view::npos; }

void Decode(const char* bytes, std::size_t count, char* units) { std::memcpy(units, bytes, count); }

void Decode(const char* bytes, std::size_t count, char16_t* units) {
  for (std::size_t i = 0; i < count; ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
}

// `before` is the input unit in front of `text`: a CR there pairs with an LF
// at its start.
template <typename Unit>
void PutWithCrLf(OutputBuffer& out, std::basic_string_view<Unit> text, Unit before) {
  static constexpr Unit kCarriageReturn = Unit(kCr);
  std::size_t run = 0;
  for (std::size_t lf = text.find(Unit(kLf)); lf != text.npos; lf = text.find(Unit(kLf), lf + 1)) {
    if ((lf > 0 ? text[lf - 1] : before) == Unit(kCr)) continue;
    out.Put(text.data() + run, lf - run);
    out.Put(&kCarriageReturn, 1);
    run = lf;
  }
  out.Put(text.data() + run, text.size() - run);
}

// `head` holds the first bytes, already read.
template <typename Unit>
RewriteResult Rewrite(InputFile& in, OutputBuffer& out, std::string_view asciiFind, std::string_view asciiReplacement,
                      std::size_t chunk, std::string_view head) {
  const std::basic_string<Unit> find(asciiFind.begin(), asciiFind.end());
  const std::basic_string<Unit> replacement(asciiReplacement.begin(), asciiReplacement.end());
  // What the window keeps at its end for a token the next read completes.
  const std::size_t tail = std::max(find.size(), replacement.size() + !replacement.empty()) - 1;
  std::vector<Unit> units(std::max<std::size_t>(chunk, 1) + tail + 1);
  std::vector<char> bytes(sizeof(Unit) * units.size());
  std::copy(head.begin(), head.end(), bytes.begin());
  std::size_t partial = head.size();  // bytes at the front of `bytes` not yet a whole unit
  std::size_t held = 0;               // units carried over, at the front of `units`
  std::size_t written = 0;            // of those, the ones already put out (kept for the count alone)
  std::size_t countFrom = 0;          // where the count of `replacement` goes on
  Unit before = 0;                    // the input unit in front of units[0]
  bool last = false;
  RewriteResult result;
  while (!last && out.status() == FileStatus::Ok) {
    std::size_t got = 0;
    // The bytes read ahead may fill a one-unit chunk on their own.
    if (const std::size_t room = sizeof(Unit) * (units.size() - held) - partial; room > 0) {
      result.status = in.Read(bytes.data() + partial, room, got);
      if (result.status != FileStatus::Ok) break;
      last = got == 0;
    }
    const std::size_t count = (partial + got) / sizeof(Unit);
    Decode(bytes.data(), count, units.data() + held);
    partial = partial + got - sizeof(Unit) * count;
    std::memmove(bytes.data(), bytes.data() + sizeof(Unit) * count, partial);

    std::basic_string_view<Unit> text(units.data(), held + count);
    const std::size_t ctrlZ = text.find(Unit(kCtrlZ), held);
    if (ctrlZ != text.npos) {
      text = text.substr(0, ctrlZ);
      last = true;
      partial = 0;
    }
    // Unless the text ends here, its last units may begin a token that the
    // next read completes.
    const std::size_t decided = last ? text.size() : text.size() - std::min(text.size(), tail);
    std::size_t done = written;
    for (std::size_t match = text.find(find, done); match != text.npos; match = text.find(find, done)) {
      PutWithCrLf(out, text.substr(done, match - done), done > 0 ? text[done - 1] : before);
      out.Put(replacement.data(), replacement.size());
      ++result.replacements;
      done = match + find.size();
    }
    const std::size_t putOut = std::max(done, decided);
    PutWithCrLf(out, text.substr(done, putOut - done), done > 0 ? text[done - 1] : before);
    for (std::size_t match = replacement.empty() ? text.npos : text.find(replacement, countFrom); match != text.npos;
         match = text.find(replacement, countFrom)) {
      ++result.kept;
      countFrom = match + replacement.size();
    }
    countFrom = std::max(countFrom, decided);
    // A replacement token may begin among units already put out, in the
    // quote that closes a replaced one.
    const std::size_t carried = std::min(countFrom, putOut);
    if (carried > 0) before = text[carried - 1];
    held = text.size() - carried;
    written = putOut - carried;
    countFrom -= carried;
    std::copy(text.begin() + carried, text.end(), units.begin());
  }
  // A last byte of a UTF-16 file without a partner is no unit; it passes as
  // it is.
  if (last && partial > 0) out.Put(bytes.data(), partial);
  return result;
}

}  // namespace

RewriteResult RewriteText(InputFile& in, OutputBuffer& out, std::string_view find, std::string_view replacement,
                          std::size_t chunk) {
  if (find.empty() || !IsPatchableToken(find) || !IsPatchableToken(replacement)) return {FileStatus::Failed, 0, 0};
  char head[2];
  std::size_t got = 0, piece = 0;
  // A read may return less than asked without being the end.
  do {
    FileStatus status = in.Read(head + got, sizeof head - got, piece);
    if (status != FileStatus::Ok) return {status, 0, 0};
    got += piece;
  } while (piece > 0 && got < sizeof head);
  if (got == 2 && head[0] == '\xFF' && head[1] == '\xFE') {
    out.Put(head, 2);
    return Rewrite<char16_t>(in, out, find, replacement, chunk, {});
  }
  return Rewrite<char>(in, out, find, replacement, chunk, {head, got});
}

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
