#include "setupfile/setup_files.h"

#include <memory>

#include "settings/standard.h"
#include "setupfile/rewrite_text.h"

namespace vsflip {
namespace {

// The rewrite's output, dropped: the rewrite only counts.
class DiscardedOutput final : public OutputFile {
 public:
  FileStatus Write(const void*, std::size_t) override { return FileStatus::Ok; }
  FileStatus FlushToDisk() override { return FileStatus::Ok; }
  FileStatus Close() override { return FileStatus::Ok; }
};

}  // namespace

std::array<std::string, 3> SetupFilePaths(std::string windowsDirectory, const CodePage& codePage) {
  // In a double-byte code page the last byte may be the second half of a
  // character (0x95 0x5C in code page 932); dropping it would name another
  // folder.
  const std::size_t lastBackslash = FindLastCharacter(windowsDirectory, '\\', codePage);
  if (lastBackslash != std::string::npos && lastBackslash + 1 == windowsDirectory.size()) windowsDirectory.pop_back();
  std::array<std::string, 3> paths;
  for (std::size_t i = 0; i < paths.size(); ++i) paths[i] = windowsDirectory + "\\" + kSetupFileNames[i];
  return paths;
}

TokenCount CountTokens(FileSystem& files, const std::string& path) {
  TokenCount count;
  std::unique_ptr<InputFile> in;
  count.status = files.OpenForReading(path, in);
  if (count.status != FileStatus::Ok) return count;
  DiscardedOutput discarded;
  OutputBuffer out(discarded);
  // A rewrite of NTSC into PAL counts the NTSC tokens it replaces and the
  // PAL tokens it finds, each as a search for it alone would.
  const RewriteResult result = RewriteText(*in, out, SetupFileToken(true), SetupFileToken(false));
  count.status = result.status;
  count.ntsc = result.replacements;
  count.pal = result.kept;
  return count;
}

std::vector<SetupFileOutcome> PatchSetupFiles(FileSystem& files, const WaitsForOthers& waits, bool ntsc,
                                              const CodePage& codePage) {
  std::vector<SetupFileOutcome> outcomes;
  std::string windowsDirectory;
  if (files.WindowsDirectory(windowsDirectory) != FileStatus::Ok) return outcomes;
  for (const std::string& path : SetupFilePaths(windowsDirectory, codePage)) {
    outcomes.push_back({path, PatchSetupFile(files, waits, path, ntsc)});
  }
  return outcomes;
}

}  // namespace vsflip
