#pragma once
// Steps on files that another program may hold for a moment. Virus
// scanners, indexers and backup agents open a file for a moment, the new
// temporary file above all: Windows then refuses to open it, to remove it or
// to put another file in its place. Such a step is tried again after short
// pauses. The budget is a number of pauses rather than a clock: the wait
// stays bounded, about 2 s a step (the attempts in between take next to
// nothing), and a test counts pauses instead of watching time.

#include <chrono>
#include <string>

#include "platform/file_system.h"
#include "platform/waits_for_others.h"

namespace vsflip {

inline constexpr std::chrono::milliseconds kHeldFilePause{100};
inline constexpr int kHeldFilePauses = 20;

/// Runs `step` until it succeeds, `held(status)` says the failure is not a
/// hold, or the pauses are used up (or `waits` is stopped); returns the last
/// status.
template <typename Step, typename Held>
FileStatus RetriedWhileHeld(FileSystem& files, const WaitsForOthers& waits, Step step, Held held) {
  FileStatus status = step();
  for (int pauses = 0; status != FileStatus::Ok && held(status) && pauses < kHeldFilePauses && !waits.Stopped();
       ++pauses) {
    files.Pause(kHeldFilePause);
    status = step();
  }
  return status;
}

/// A sharing or lock violation: some program has the file open.
inline bool InUse(FileStatus status) { return status == FileStatus::InUse; }

/// Removes a file this program made, waiting while someone holds it. A
/// scanner that has it open or mapped gets it refused as in use or as
/// denied; the file is never read-only, so both mean "held".
inline FileStatus RemoveWhenFree(FileSystem& files, const WaitsForOthers& waits, const std::string& path) {
  return RetriedWhileHeld(
      files, waits, [&] { return files.Remove(path); },
      [](FileStatus status) { return status == FileStatus::InUse || status == FileStatus::AccessDenied; });
}

/// Removes whatever file an earlier run left at `path`, first clearing the
/// read-only, hidden and system marks that would make creating a file there
/// fail. Ok when nothing is there.
inline FileStatus ClearLeftover(FileSystem& files, const WaitsForOthers& waits, const std::string& path) {
  FileStatus status = files.Probe(path);
  if (status == FileStatus::NotFound) return FileStatus::Ok;
  // A folder is not ours to remove: creating a file there reports it.
  if (status != FileStatus::Ok) return status;
  FileMarks marks;
  if (files.ReadMarks(path, marks) == FileStatus::Ok && (marks.readOnly || marks.hidden || marks.system)) {
    files.SetMarks(path, FileMarks{});
  }
  return RemoveWhenFree(files, waits, path);
}

}  // namespace vsflip
