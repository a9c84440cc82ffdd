#pragma once
// Readable names in test failures for the file statuses and patch outcomes.

#include <ostream>

#include "setupfile/setup_file.h"
#include "tests/doubles/file_status_names.h"

namespace vsflip {

inline void PrintTo(FileStatus status, std::ostream* out) { *out << ToString(status); }

inline void PrintTo(PatchOutcome outcome, std::ostream* out) {
  const char* names[] = {"Rewritten", "NotOpened", "NoBackup", "TempNotCreated", "RewriteFailed", "ReplaceFailed"};
  *out << names[static_cast<int>(outcome)];
}

inline void PrintTo(BackupOutcome outcome, std::ostream* out) {
  const char* names[] = {"NotTried", "Kept", "Made", "Failed", "Unknown"};
  *out << names[static_cast<int>(outcome)];
}

}  // namespace vsflip
