/*
 * Counts the tokens of both standards in one file by running the streaming rewrite over it twice,
 * once for each token, with output that goes nowhere. Both passes end in one TokenCount, whose
 * status is that of the first pass that failed, or Ok.
 */
#include "setupfile/token_count.h"

#include <memory>

#include "settings/standard.h"
#include "setupfile/output_buffer.h"
#include "setupfile/rewrite_text.h"

namespace vsflip {
namespace {

// The rewrite's output, dropped: replacing a token by itself only counts it.
class DiscardedOutput final : public OutputFile {
 public:
  FileStatus Write(const void*, std::size_t) override { return FileStatus::Ok; }
  FileStatus FlushToDisk() override { return FileStatus::Ok; }
  FileStatus Close() override { return FileStatus::Ok; }
};

// If the file cannot be opened, `count` keeps its old value; if the rewrite fails later, it still
// takes the replacements reported, so a count means something only beside an Ok status.
FileStatus Count(FileSystem& files, const std::string& path, const char* token, long long& count) {
  std::unique_ptr<InputFile> in;
  if (FileStatus status = files.OpenForReading(path, in); status != FileStatus::Ok) return status;
  DiscardedOutput discarded;
  OutputBuffer out(discarded);
  RewriteResult result = RewriteText(*in, out, token, token);
  count = result.replacements;
  return result.status;
}

}  // namespace

TokenCount CountTokens(FileSystem& files, const std::string& path) {
  TokenCount count;
  count.status = Count(files, path, SetupFileToken(true), count.ntsc);
  // Runs only after a good first pass, so an earlier failure is not overwritten and `pal` then
  // stays 0.
  if (count.status == FileStatus::Ok) count.status = Count(files, path, SetupFileToken(false), count.pal);
  return count;
}

}  // namespace vsflip
