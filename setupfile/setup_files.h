#pragma once
// The driver's three setup files under the Windows directory: where they
// are, which standard's tokens they hold, and their rewrite.

#include <array>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/waits_for_others.h"
#include "setupfile/setup_file.h"

namespace vsflip {

/// The setup files under the Windows directory, in the order they are
/// rewritten. The first and the third are one name to Windows, so a file is
/// named with its folder wherever people read of it. The second is the
/// company name run straight into the file name, as the driver's installer
/// left it.
inline constexpr std::array<const char*, 3> kSetupFileNames = {
    "INF\\ORVANEDVCR.INF",
    "INF\\Other\\Orvane CorporationORVANEDVCR.INF",
    "Options\\Cabs\\Orvanedvcr.inf",
};

/// The setup files' full paths, in the order they are rewritten; a Windows
/// directory of "C:\" gives no doubled backslash. Only a backslash that is a
/// character of its own in `codePage` counts as the closing one.
std::array<std::string, 3> SetupFilePaths(std::string windowsDirectory, const CodePage& codePage);

struct TokenCount {
  FileStatus status = FileStatus::Ok;  // NotFound when there is no such file
  long long ntsc = 0;
  long long pal = 0;
};

/// How many of each standard's quoted tokens the file holds, counted in one
/// reading by the pass that rewrites it: the same text-mode rules (a Ctrl-Z
/// ends the text), 8-bit and UTF-16 files alike. Opens the file for reading
/// only and writes nothing.
TokenCount CountTokens(FileSystem& files, const std::string& path);

struct SetupFileOutcome {
  std::string path;
  PatchReport report;
};

/// Rewrites each setup file that exists for the standard `ntsc` selects (see
/// PatchSetupFile), in order. Does nothing, and reports no file, when the
/// Windows directory is not known.
std::vector<SetupFileOutcome> PatchSetupFiles(FileSystem& files, const WaitsForOthers& waits, bool ntsc,
                                              const CodePage& codePage);

}  // namespace vsflip
