// The setup-file transformation against a plain whole-text reference: the
// streaming rewrite a setup file goes through (both token directions, byte
// and UTF-16LE files, odd token pairs, chunks and reads down to one unit, a
// read or a write that fails), and the tests' whole-text ReplaceAll.
//
// Input, from its front:
//   flags       bit 0: back to PAL ("NTSC" becomes "PAL"); bit 1: the text
//               gets the UTF-16LE byte-order mark; bit 2: tokens of its own
//               follow; bit 3: a read fails; bit 4: a write fails; bit 5:
//               in the text, bytes 01, 02 and 03 stand for the token to
//               find, the replacement and the token to find less its last
//               unit, so long tokens of its own meet the text often
//   chunk       units handled at a time: 1 + byte % 24, 0xF0 and up the default
//   reads       0: each read takes all it may; else reads of 1 to byte bytes
//   buffer      output buffer: 2 + byte % 40 bytes, 0xF0 and up the default
//   [tokens]    length byte and bytes of the token to find, then of the
//               replacement; both taken as ASCII (each byte & 0x7F)
//   [faults]    a word each for where the read and where the write fail
//   the text    everything left

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/file_system.h"
#include "setupfile/rewrite_text.h"
#include "tests/cases/replace_all.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vsflip;
using namespace vsflip::fuzz;

namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

// ------------------------------------------------------------ the reference

// Every match from left to right; the scan goes on after what it put in.
template <typename Unit>
std::basic_string<Unit> Replaced(const std::basic_string<Unit>& text, const std::basic_string<Unit>& find,
                                 const std::basic_string<Unit>& replacement, long long& count) {
  std::basic_string<Unit> replaced;
  count = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (!find.empty() && text.compare(i, find.size(), find) == 0) {
      replaced += replacement;
      i += find.size();
      ++count;
    } else {
      replaced += text[i++];
    }
  }
  return replaced;
}

// Reading the whole text in text mode, replacing, and writing it in text mode.
template <typename Unit>
std::basic_string<Unit> ThroughTextMode(const std::basic_string<Unit>& text, const std::basic_string<Unit>& find,
                                        const std::basic_string<Unit>& replacement, long long& count) {
  const Unit cr = Unit('\r'), lf = Unit('\n'), ctrlZ = Unit(0x1A);
  std::basic_string<Unit> read;
  for (std::size_t i = 0; i < text.size() && text[i] != ctrlZ; ++i) {
    if (text[i] == cr && i + 1 < text.size() && text[i + 1] == lf) continue;
    read += text[i];
  }
  std::basic_string<Unit> written;
  for (Unit unit : Replaced(read, find, replacement, count)) {
    if (unit == lf) written += cr;
    written += unit;
  }
  return written;
}

std::u16string Widened(const std::string& ascii) {
  std::u16string units;
  for (unsigned char byte : ascii) units += char16_t{byte};
  return units;
}

std::string LittleEndianBytes(const std::u16string& units) {
  std::string bytes;
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

bool IsUtf16(const std::string& file) { return file.size() >= 2 && file[0] == '\xFF' && file[1] == '\xFE'; }

struct Expected {
  std::string bytes;
  long long count = 0;
  std::size_t needed = 0;  // input bytes up to the end of the text: its Ctrl-Z or the file's end
};

Expected Reference(const std::string& file, const std::string& find, const std::string& replacement) {
  Expected expected;
  if (!IsUtf16(file)) {
    expected.bytes = ThroughTextMode(file, find, replacement, expected.count);
    std::size_t ctrlZ = file.find('\x1A');
    expected.needed = ctrlZ == std::string::npos ? file.size() : ctrlZ + 1;
    return expected;
  }
  std::u16string units;
  for (std::size_t i = 2; i + 1 < file.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(file[i]) | static_cast<unsigned char>(file[i + 1]) << 8);
  }
  expected.bytes = "\xFF\xFE" + LittleEndianBytes(ThroughTextMode(units, Widened(find), Widened(replacement),
                                                                   expected.count));
  std::size_t ctrlZ = units.find(char16_t{0x1A});
  if (ctrlZ != std::u16string::npos) {
    expected.needed = 2 + 2 * (ctrlZ + 1);
  } else {
    // A last byte without a partner is no unit and passes as it is.
    if (file.size() % 2 == 1) expected.bytes += file.back();
    expected.needed = file.size();
  }
  return expected;
}

bool UsableTokens(const std::string& find, const std::string& replacement) {
  auto clean = [](const std::string& token) { return token.find_first_of("\r\n\x1A") == std::string::npos; };
  return !find.empty() && clean(find) && clean(replacement);
}

// Facts of text mode that hold however the text was replaced.
void CheckLineEnds(const std::string& written) {
  if (!IsUtf16(written)) {
    for (std::size_t i = 0; i < written.size(); ++i) {
      Check(written[i] != '\x1A', "no Ctrl-Z is written");
      Check(written[i] != '\n' || (i > 0 && written[i - 1] == '\r'), "every LF is written after a CR");
    }
    return;
  }
  char16_t previous = 0;
  for (std::size_t i = 2; i + 1 < written.size(); i += 2) {
    char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(written[i]) |
                                          static_cast<unsigned char>(written[i + 1]) << 8);
    Check(unit != 0x1A, "no Ctrl-Z unit is written");
    Check(unit != u'\n' || previous == u'\r', "every LF unit is written after a CR unit");
    previous = unit;
  }
}

// ------------------------------------------------------------ the files

// Hands out the bytes in reads of varying size, as a real file may, and
// fails every read from `failAt` on while bytes remain.
class ScheduledInput final : public InputFile {
 public:
  ScheduledInput(const std::string& bytes, unsigned largestRead, std::size_t failAt)
      : m_bytes(bytes), m_largestRead(largestRead), m_failAt(failAt), m_state(largestRead * 2654435761u + 1) {}

  FileStatus Read(void* buffer, std::size_t capacity, std::size_t& got) override {
    ++m_reads;
    got = 0;
    // Nothing but the end of the file may answer with no bytes.
    Check(capacity > 0, "a read asks for at least one byte");
    if (m_position >= m_failAt && m_position < m_bytes.size()) return FileStatus::Failed;
    std::size_t size = std::min(capacity, m_bytes.size() - m_position);
    if (m_failAt > m_position) size = std::min(size, m_failAt - m_position);
    if (m_largestRead > 0) {
      m_state = m_state * 1103515245u + 12345u;
      size = std::min<std::size_t>(size, 1 + (m_state >> 16) % m_largestRead);
    }
    std::copy(m_bytes.data() + m_position, m_bytes.data() + m_position + size, static_cast<char*>(buffer));
    m_position += size;
    got = size;
    return FileStatus::Ok;
  }

  int reads() const { return m_reads; }

 private:
  const std::string& m_bytes;
  unsigned m_largestRead;
  std::size_t m_failAt;
  std::uint32_t m_state;
  std::size_t m_position = 0;
  int m_reads = 0;
};

// Keeps what is written; from `limit` bytes on the disk is full, and the
// write that meets the limit puts down what fits, as a real one may.
class LimitedOutput final : public OutputFile {
 public:
  explicit LimitedOutput(std::size_t limit) : m_limit(limit) {}

  FileStatus Write(const void* data, std::size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    if (size > m_limit - std::min(m_limit, written.size())) {
      written.append(bytes, m_limit - std::min(m_limit, written.size()));
      return FileStatus::DiskFull;
    }
    written.append(bytes, size);
    return FileStatus::Ok;
  }
  FileStatus FlushToDisk() override { return FileStatus::Ok; }
  FileStatus Close() override { return FileStatus::Ok; }

  std::string written;

 private:
  std::size_t m_limit;
};

struct Run {
  RewriteResult result;
  FileStatus flushed = FileStatus::Ok;
  std::string written;
  int reads = 0;
};

Run Rewrite(const std::string& file, const std::string& find, const std::string& replacement, std::size_t chunk,
            unsigned largestRead, std::size_t bufferSize, std::size_t failReadAt, std::size_t failWriteAt) {
  ScheduledInput in(file, largestRead, failReadAt);
  LimitedOutput out(failWriteAt);
  Run run;
  {
    OutputBuffer buffer(out, bufferSize);
    run.result = RewriteText(in, buffer, find, replacement, chunk);
    run.flushed = buffer.Flush();
  }
  run.written = out.written;
  run.reads = in.reads();
  return run;
}

std::string Ascii(std::string token) {
  for (char& byte : token) byte = static_cast<char>(byte & 0x7F);
  return token;
}

std::string Expanded(const std::string& shorthand, const std::string& find, const std::string& replacement,
                     bool utf16) {
  auto spelt = [utf16](const std::string& token) { return utf16 ? LittleEndianBytes(Widened(token)) : token; };
  const std::string pieces[] = {spelt(find), spelt(replacement), spelt(find.substr(0, find.size() - !find.empty()))};
  std::string text;
  for (char byte : shorthand) {
    if (byte >= 1 && byte <= 3) {
      text += pieces[byte - 1];
    } else {
      text += byte;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::uint8_t chunkByte = input.Byte();
  const std::uint8_t readByte = input.Byte();
  const std::uint8_t bufferByte = input.Byte();
  const bool backToPal = flags & 1;
  std::string find = backToPal ? "\"NTSC\"" : "\"PAL\"";
  std::string replacement = backToPal ? "\"PAL\"" : "\"NTSC\"";
  if (flags & 4) {
    find = Ascii(input.Bytes(input.Byte() % 25));
    replacement = Ascii(input.Bytes(input.Byte() % 25));
  }
  const std::uint16_t readFault = flags & 8 ? input.Word() : 0;
  const std::uint16_t writeFault = flags & 16 ? input.Word() : 0;
  const bool utf16 = flags & 2;
  const std::string text = flags & 32 ? Expanded(input.Rest(), find, replacement, utf16) : input.Rest();
  const std::string file = utf16 ? "\xFF\xFE" + text : text;

  // The whole-text replacement, on the text's bytes as they are.
  {
    std::string whole = text;
    const int count = test::ReplaceAll(whole, find, replacement);
    long long expectedCount = 0;
    CheckEqual(whole, Replaced(text, find, replacement, expectedCount), "ReplaceAll differs from the reference");
    Check(count == expectedCount, "ReplaceAll counts its replacements");
  }

  const std::size_t chunk = chunkByte >= 0xF0 ? 64 * 1024 : 1 + chunkByte % 24;
  const std::size_t bufferSize = bufferByte >= 0xF0 ? OutputBuffer::kDefaultCapacity : 2 + bufferByte % 40;

  if (!UsableTokens(find, replacement)) {
    Run run = Rewrite(file, find, replacement, chunk, readByte, bufferSize, kNever, kNever);
    Check(run.result.status == FileStatus::Failed, "tokens that meet the text-mode rules are refused");
    Check(run.reads == 0 && run.written.empty(), "a refused rewrite reads and writes nothing");
    return 0;
  }

  const Expected expected = Reference(file, find, replacement);
  const std::size_t failReadAt = flags & 8 ? readFault % (file.size() + 1) : kNever;
  const std::size_t failWriteAt = flags & 16 ? writeFault % (expected.bytes.size() + 1) : kNever;
  const Run run = Rewrite(file, find, replacement, chunk, readByte, bufferSize, failReadAt, failWriteAt);

  CheckEqual(run.written, expected.bytes.substr(0, run.written.size()),
             "what was written is the beginning of the expected text, whatever failed");
  if (run.result.status == FileStatus::Ok && run.flushed == FileStatus::Ok) {
    CheckEqual(run.written, expected.bytes, "rewritten text differs from the whole-text reference");
    Check(run.result.replacements == expected.count, "the replacements are counted");
    Check(failReadAt >= expected.needed, "a read that failed before the text's end is reported");
    Check(failWriteAt >= expected.bytes.size(), "a write that failed is reported");
    CheckLineEnds(run.written);
  } else {
    Check(run.result.status == FileStatus::Ok || (run.result.status == FileStatus::Failed && failReadAt < file.size()),
          "a read failure is the one that happened");
    Check(run.flushed == FileStatus::Ok || (run.flushed == FileStatus::DiskFull && failWriteAt < expected.bytes.size()),
          "a write failure is the one that happened");
  }
  return 0;
}
