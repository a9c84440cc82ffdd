#include "setupfile/backup.h"

#include <memory>
#include <vector>

#include "setupfile/file_steps.h"

namespace vsflip {
namespace {

// Copies the bytes and makes sure all of them are on the disk: any failure
// of a read, a write, the flush or the close counts.
FileStatus CopyToDisk(FileSystem& files, const WaitsForOthers& waits, const std::string& from,
                      const std::string& to) {
  std::unique_ptr<InputFile> in;
  FileStatus status = RetriedWhileHeld(files, waits, [&] { return files.OpenForReading(from, in); }, InUse);
  if (status != FileStatus::Ok) return status;
  std::unique_ptr<OutputFile> out;
  status = files.CreateForWriting(to, out);
  if (status != FileStatus::Ok) return status;

  std::vector<char> buffer(64 * 1024);
  for (;;) {
    std::size_t got = 0;
    status = in->Read(buffer.data(), buffer.size(), got);
    if (status != FileStatus::Ok) return status;
    if (got == 0) break;
    status = out->Write(buffer.data(), got);
    if (status != FileStatus::Ok) return status;
  }
  status = out->FlushToDisk();
  if (status != FileStatus::Ok) return status;
  return out->Close();
}

}  // namespace

// The copy is made under a name of its own, put on the disk, and only then
// given the backup's name, without replacing anything: a power cut or a
// killed process leaves a whole backup or none, never a cut one that every
// later run would keep because it exists. A half-made copy is never taken
// for the backup; whichever run finds one removes it.
BackupOutcome MakeBackupOnce(FileSystem& files, const WaitsForOthers& waits, const std::string& path,
                             FileStatus& status, FileStatus& leftover) {
  const std::string backup = path + kBackupSuffix;
  const std::string part = path + kBackupPartSuffix;
  leftover = ClearLeftover(files, waits, part);
  status = files.Probe(backup);
  if (status == FileStatus::Ok) return BackupOutcome::Kept;
  if (status != FileStatus::NotFound) return BackupOutcome::Unknown;

  status = CopyToDisk(files, waits, path, part);
  if (status == FileStatus::Ok) status = files.MoveToFreeName(part, backup);
  if (status == FileStatus::Ok) return BackupOutcome::Made;
  if (leftover == FileStatus::Ok) leftover = ClearLeftover(files, waits, part);
  return BackupOutcome::Failed;
}

}  // namespace vsflip
