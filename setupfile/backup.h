#pragma once
// The one-time backup of a setup file, made before its first rewrite and
// never refreshed, so it keeps the file as it was before this program first
// touched it.

#include <string>

#include "platform/file_system.h"
#include "platform/waits_for_others.h"

namespace vsflip {

inline constexpr char kBackupSuffix[] = ".VSTGL-BK";
inline constexpr char kBackupPartSuffix[] = ".VSTGL-BK.part";

enum class BackupOutcome {
  NotTried,  // the setup file could not be opened
  Kept,      // one was there already and stays as it is
  Made,
  Failed,    // the copy or its move failed; nothing of it has the backup's name
  Unknown,   // whether one exists could not be told, or a folder stands in
             // its place, so none was made
};

/// Makes the backup of `path` unless one is there. `status` is the failure
/// behind Failed or Unknown; `leftover` tells whether a half-made copy could
/// not be removed.
BackupOutcome MakeBackupOnce(FileSystem& files, const WaitsForOthers& waits, const std::string& path,
                             FileStatus& status, FileStatus& leftover);

}  // namespace vsflip
