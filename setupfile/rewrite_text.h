#pragma once
// One pass over a setup file's bytes: token replacement plus the C runtime's
// text-mode rules, in the file's own encoding. A file that starts with the
// byte-order mark FF FE is UTF-16LE and is handled in 16-bit units, the mark
// kept; any other file is handled byte by byte, NUL bytes included.

#include <cstddef>
#include <string_view>

#include "platform/file_system.h"
#include "setupfile/output_buffer.h"

namespace vsflip {

struct RewriteResult {
  FileStatus status = FileStatus::Ok;  // the first read or write failure
  long long replacements = 0;
};

/// Reads `in` to its end (or its Ctrl-Z) and puts the rewritten text into
/// `out`; the caller flushes `out`. The tokens are ASCII, `find` is not
/// empty, and neither holds CR, LF or Ctrl-Z; other tokens give Failed with
/// nothing read. `chunk` is the number of units handled at a time.
RewriteResult RewriteText(InputFile& in, OutputBuffer& out, std::string_view find, std::string_view replacement,
                          std::size_t chunk = 64 * 1024);

}  // namespace vsflip
