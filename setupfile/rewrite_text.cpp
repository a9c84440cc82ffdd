#include "setupfile/rewrite_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "setupfile/text_patcher.h"

namespace vsflip {
namespace {

// Reads until `size` bytes are in or the input ends; a read may return less
// than asked without being the end.
FileStatus ReadFully(InputFile& in, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  while (got < size) {
    std::size_t piece = 0;
    FileStatus status = in.Read(buffer + got, size - got, piece);
    if (status != FileStatus::Ok) return status;
    if (piece == 0) break;
    got += piece;
  }
  return FileStatus::Ok;
}

RewriteResult RewriteBytes(InputFile& in, OutputBuffer& out, std::string_view find, std::string_view replacement,
                           std::size_t chunk, const char* head, std::size_t headSize) {
  TextPatcher<char> patcher(find, replacement, out, chunk);
  RewriteResult result;
  std::copy(head, head + headSize, patcher.Space());
  bool more = patcher.Take(headSize, headSize < 2);
  while (more && out.status() == FileStatus::Ok) {
    std::size_t got = 0;
    result.status = in.Read(patcher.Space(), patcher.SpaceSize(), got);
    if (result.status != FileStatus::Ok) break;
    more = patcher.Take(got, got == 0);
  }
  result.replacements = patcher.Replacements();
  return result;
}

RewriteResult RewriteUtf16(InputFile& in, OutputBuffer& out, std::string_view find, std::string_view replacement,
                           std::size_t chunk) {
  // The tokens are ASCII, so each byte is one unit.
  std::u16string find16(find.begin(), find.end());
  std::u16string replacement16(replacement.begin(), replacement.end());
  TextPatcher<char16_t> patcher(find16, replacement16, out, chunk);
  RewriteResult result;
  std::vector<char> bytes(2 * (chunk + 1));
  std::size_t odd = 0;  // a first byte whose partner has not come yet, at bytes[0]
  bool more = true;
  bool endOfFile = false;
  while (more && out.status() == FileStatus::Ok) {
    std::size_t room = std::min(bytes.size(), 2 * patcher.SpaceSize()) - odd;
    std::size_t got = 0;
    result.status = in.Read(bytes.data() + odd, room, got);
    if (result.status != FileStatus::Ok) break;
    std::size_t have = odd + got;
    std::size_t units = have / 2;
    char16_t* space = patcher.Space();
    for (std::size_t i = 0; i < units; ++i) {
      space[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    odd = have % 2;
    if (odd) bytes[0] = bytes[have - 1];
    endOfFile = got == 0;
    more = patcher.Take(units, endOfFile);
  }
  // A last byte without a partner is no unit; it passes as it is, unless a
  // Ctrl-Z ended the text before it.
  if (odd && endOfFile && result.status == FileStatus::Ok) out.Put(bytes.data(), 1);
  result.replacements = patcher.Replacements();
  return result;
}

}  // namespace

RewriteResult RewriteText(InputFile& in, OutputBuffer& out, std::string_view find, std::string_view replacement,
                          std::size_t chunk) {
  if (!IsPatchableToken(find, false) || !IsPatchableToken(replacement, true)) return {FileStatus::Failed, 0};
  char head[2];
  std::size_t headSize = 0;
  RewriteResult result;
  result.status = ReadFully(in, head, sizeof head, headSize);
  if (result.status != FileStatus::Ok) return result;
  if (headSize == 2 && head[0] == '\xFF' && head[1] == '\xFE') {
    out.Put(head, 2);
    return RewriteUtf16(in, out, find, replacement, chunk);
  }
  return RewriteBytes(in, out, find, replacement, chunk, head, headSize);
}

}  // namespace vsflip
