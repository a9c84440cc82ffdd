#pragma once
// Rewriting one of the driver's setup files so that its quoted tokens name
// the chosen standard, keeping a one-time backup beside it. The setup file is
// never lost or cut short: the new text is written to a temporary file
// beside it, checked, flushed to disk and only then put in its place in one
// step. On any failure the setup file keeps its old text and the temporary
// file is removed. A setup file is rewritten only with its backup in place,
// so the text it had before its first rewrite is never lost.

#include <string>

#include "platform/file_system.h"

namespace vsflip {

/// Suffixes of the files that go with a setup file.
inline constexpr char kBackupSuffix[] = ".VSTGL-BK";
inline constexpr char kTempSuffix[] = ".tempfile";

enum class PatchOutcome {
  Rewritten,
  NotOpened,       // missing, locked or denied: nothing was touched
  NoBackup,        // no backup is there and none could be made; unchanged
  TempNotCreated,  // the setup file is unchanged
  RewriteFailed,   // reading, writing or flushing failed; unchanged
  ReplaceFailed,   // read-only or in use; unchanged
};

enum class BackupOutcome {
  NotTried,  // the setup file could not be opened
  Kept,      // one was there already and stays as it is
  Made,
  Failed,    // the copy failed and its remains were removed
  Unknown,   // whether one exists could not be told, or a folder stands in
             // its place, so none was made
};

struct PatchReport {
  PatchOutcome outcome = PatchOutcome::NotOpened;
  FileStatus status = FileStatus::Ok;  // the failure behind the outcome
  BackupOutcome backup = BackupOutcome::NotTried;
  long long replacements = 0;
};

/// Rewrites the setup file at `path` for the standard `ntsc` selects: every
/// token of the other standard becomes the token of that one. The report is
/// for tests; the program has nothing to tell the user about it.
PatchReport PatchSetupFile(FileSystem& files, const std::string& path, bool ntsc);

}  // namespace vsflip
