#include "setupfile/file_steps.h"

namespace vsflip {

FileStatus RemoveWhenFree(FileSystem& files, const WaitsForOthers& waits, const std::string& path) {
  return RetriedWhileHeld(
      files, waits, [&] { return files.Remove(path); },
      [](FileStatus status) { return status == FileStatus::InUse || status == FileStatus::AccessDenied; });
}

FileStatus ClearLeftover(FileSystem& files, const WaitsForOthers& waits, const std::string& path) {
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
