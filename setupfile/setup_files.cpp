#include "setupfile/setup_files.h"

#include "setupfile/setup_file.h"

namespace vsflip {

std::array<std::string, 3> SetupFilePaths(std::string windowsDirectory, const CodePage& codePage) {
  // In a double-byte code page the last byte may be the second half of a
  // character (0x95 0x5C in code page 932); dropping it would name another
  // folder.
  const std::size_t lastBackslash = FindLastCharacter(windowsDirectory, '\\', codePage);
  if (lastBackslash != std::string::npos && lastBackslash + 1 == windowsDirectory.size()) windowsDirectory.pop_back();
  // The second name is the company name run straight into the file name, as
  // the driver's installer left it.
  return {
      windowsDirectory + "\\INF\\ORVANEDVCR.INF",
      windowsDirectory + "\\INF\\Other\\Orvane CorporationORVANEDVCR.INF",
      windowsDirectory + "\\Options\\Cabs\\Orvanedvcr.inf",
  };
}

std::vector<SetupFileOutcome> PatchSetupFiles(FileSystem& files, bool ntsc, const CodePage& codePage) {
  std::vector<SetupFileOutcome> outcomes;
  std::string windowsDirectory;
  if (files.WindowsDirectory(windowsDirectory) != FileStatus::Ok) return outcomes;
  for (const std::string& path : SetupFilePaths(windowsDirectory, codePage)) {
    outcomes.push_back({path, PatchSetupFile(files, path, ntsc)});
  }
  return outcomes;
}

}  // namespace vsflip
