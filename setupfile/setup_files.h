#pragma once
// The driver's three setup files under the Windows directory.

#include <array>
#include <string>

#include "platform/code_page.h"
#include "platform/file_system.h"

namespace vsflip {

/// The setup files' full paths, in the order they are rewritten; a Windows
/// directory of "C:\" gives no doubled backslash. Only a backslash that is a
/// character of its own in `codePage` counts as the closing one.
std::array<std::string, 3> SetupFilePaths(std::string windowsDirectory, const CodePage& codePage);

/// Rewrites each setup file that exists for the standard `ntsc` selects (see
/// PatchSetupFile). Does nothing when the Windows directory is not known.
void PatchSetupFiles(FileSystem& files, bool ntsc, const CodePage& codePage);

}  // namespace vsflip
