#include "setupfile/setup_files.h"

#include "setupfile/setup_file.h"

namespace vsflip {

std::array<std::string, 3> SetupFilePaths(std::string windowsDirectory) {
  if (!windowsDirectory.empty() && windowsDirectory.back() == '\\') windowsDirectory.pop_back();
  // The second name is the company name run straight into the file name, as
  // the driver's installer left it.
  return {
      windowsDirectory + "\\INF\\ORVANEDVCR.INF",
      windowsDirectory + "\\INF\\Other\\Orvane CorporationORVANEDVCR.INF",
      windowsDirectory + "\\Options\\Cabs\\Orvanedvcr.inf",
  };
}

std::vector<SetupFileOutcome> PatchSetupFiles(FileSystem& files, bool ntsc) {
  std::vector<SetupFileOutcome> outcomes;
  std::string windowsDirectory;
  if (files.WindowsDirectory(windowsDirectory) != FileStatus::Ok) return outcomes;
  for (const std::string& path : SetupFilePaths(windowsDirectory)) {
    outcomes.push_back({path, PatchSetupFile(files, path, ntsc)});
  }
  return outcomes;
}

}  // namespace vsflip
