#pragma once
// Rewriting one setup file, after a one-time backup, through a temporary
// file that takes its place in one step once it is whole and on the disk:
// whatever fails, the setup file keeps its old text or gets all of the new.
// The backup is made the same way under a name of its own, so its name only
// ever holds a whole copy. It is made before the first rewrite and never
// refreshed, so it keeps the file as it was before this program first
// touched it.

#include <string>

#include "platform/file_system.h"
#include "platform/waits_for_others.h"

namespace vsflip {

inline constexpr char kTempSuffix[] = ".tempfile";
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

enum class PatchOutcome {
  Rewritten,
  NotOpened,       // missing, locked or denied: nothing was touched
  NoBackup,        // no backup is there and none could be made; unchanged
  TempNotCreated,  // the setup file is unchanged
  RewriteFailed,   // reading, writing or flushing failed; unchanged
  ReplaceFailed,   // read-only or in use; unchanged
};

struct PatchReport {
  PatchOutcome outcome = PatchOutcome::NotOpened;
  FileStatus status = FileStatus::Ok;  // the failure behind the outcome
  BackupOutcome backup = BackupOutcome::NotTried;
  long long replacements = 0;
  // Ok unless a temporary file or a half-made backup copy, of this run or
  // an earlier one, could not be removed; the next run tries again.
  FileStatus leftover = FileStatus::Ok;
};

/// Turns every token of the other standard into the one `ntsc` selects.
/// Opening the file, putting the new text in its place and removing a
/// temporary file are each tried for about 2 s while someone else holds a
/// file, pausing through the port, unless `waits` is stopped. The new text
/// keeps the file's hidden and system marks.
PatchReport PatchSetupFile(FileSystem& files, const WaitsForOthers& waits, const std::string& path, bool ntsc);

}  // namespace vsflip
