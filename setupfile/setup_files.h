#pragma once
// The driver's three setup files under the Windows directory.

#include <array>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "setupfile/setup_file.h"

namespace vsflip {

/// The setup files' full paths, in the order they are rewritten; a Windows
/// directory of "C:\" gives no doubled backslash. Only a backslash that is a
/// character of its own in `codePage` counts as the closing one.
std::array<std::string, 3> SetupFilePaths(std::string windowsDirectory, const CodePage& codePage);

struct SetupFileOutcome {
  std::string path;
  PatchReport report;

  /// Rewritten, or not there at all: nothing of it is left on the other standard.
  bool Switched() const {
    return report.outcome == PatchOutcome::Rewritten ||
           (report.outcome == PatchOutcome::NotOpened && report.status == FileStatus::NotFound);
  }
};

/// Rewrites each setup file that exists for the standard `ntsc` selects (see
/// PatchSetupFile), in order. Does nothing, and reports no file, when the
/// Windows directory is not known.
std::vector<SetupFileOutcome> PatchSetupFiles(FileSystem& files, bool ntsc, const CodePage& codePage);

}  // namespace vsflip
