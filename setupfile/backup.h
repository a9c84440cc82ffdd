#pragma once
// The one-time backup of a setup file, made before its first rewrite and
// never refreshed, so it keeps the file as it was before this program first
// touched it.

#include <string>

#include "platform/file_system.h"
#include "setupfile/setup_file.h"

namespace vsflip {

/// Makes the backup of `path` unless one is there. `status` is the failure
/// behind Failed or Unknown; `leftover` tells whether a half-made copy could
/// not be removed.
BackupOutcome MakeBackupOnce(FileSystem& files, const std::string& path, FileStatus& status, FileStatus& leftover);

}  // namespace vsflip
