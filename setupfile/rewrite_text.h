#pragma once
// One streaming pass over a setup file: token replacement plus the C
// runtime's text-mode rules, as a read and a write in text mode would apply
// them (CR LF stays, a lone LF becomes CR LF, a lone CR stays, a Ctrl-Z unit
// ends the text). A file that starts with FF FE is UTF-16LE, its mark kept;
// any other is handled byte by byte, NUL bytes included.

#include <cstddef>
#include <string_view>

#include "platform/file_system.h"
#include "setupfile/output_buffer.h"

namespace vsflip {

inline constexpr std::size_t kRewriteChunk = 64 * 1024;

struct RewriteResult {
  FileStatus status = FileStatus::Ok;  // the first read failure
  long long replacements = 0;
  long long kept = 0;  // `replacement` tokens the text held already, counted apart from `find`'s
};

/// Puts the rewritten text of `in` into `out`, which the caller flushes, in
/// memory of `chunk` units and two tokens. The tokens are ASCII without CR,
/// LF or Ctrl-Z and `find` is not empty; other tokens give Failed, nothing
/// read.
/// Each token is counted as a search for it alone would count it, so one
/// that shares a quote with the other (`"PAL"NTSC"`) is counted too.
RewriteResult RewriteText(InputFile& in, OutputBuffer& out, std::string_view find, std::string_view replacement,
                          std::size_t chunk = kRewriteChunk);

}  // namespace vsflip
