#include "setupfile/setup_file.h"

#include <memory>
#include <vector>

#include "settings/standard.h"
#include "setupfile/file_steps.h"
#include "setupfile/rewrite_text.h"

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

// The copy is made under a name of its own, put on the disk, and only then
// given the backup's name, without replacing anything: a power cut or a
// killed process leaves a whole backup or none, never a cut one that every
// later run would keep because it exists. A half-made copy is never taken
// for the backup; whichever run finds one removes it. `status` is the
// failure behind Failed or Unknown; `leftover` tells whether a half-made
// copy could not be removed.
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

// Writes the new text and makes sure all of it is on the disk: any failure
// of a write, the flush or the close counts.
FileStatus WriteNewText(InputFile& in, OutputFile& out, bool ntsc, long long& replacements) {
  OutputBuffer buffer(out);
  RewriteResult result = RewriteText(in, buffer, SetupFileToken(!ntsc), SetupFileToken(ntsc));
  replacements = result.replacements;
  if (result.status != FileStatus::Ok) return result.status;
  FileStatus status = buffer.Flush();
  if (status != FileStatus::Ok) return status;
  status = out.FlushToDisk();
  if (status != FileStatus::Ok) return status;
  return out.Close();
}

// The new text takes the setup file's hidden and system marks, which the
// move carries along with it. It is marked changed whatever the old file
// was, so that backup programs copy it again.
FileStatus TakeMarks(FileSystem& files, const std::string& path, const std::string& temp) {
  FileMarks marks;
  FileStatus status = files.ReadMarks(path, marks);
  if (status != FileStatus::Ok) return status;
  return files.SetMarks(temp, FileMarks{false, marks.hidden, marks.system, true});
}

// Windows refuses to put a file in the place of one that another program
// has open with a sharing or lock violation, or, when that program lets
// others read but not delete it (as scanners and indexers do), with access
// denied. A read-only file is refused with ReadOnly, so access denied on a
// file that is there means it is held; on a folder it does not.
FileStatus ReplaceWhenFree(FileSystem& files, const WaitsForOthers& waits, const std::string& path,
                           const std::string& temp) {
  return RetriedWhileHeld(
      files, waits, [&] { return files.Replace(path, temp); },
      [&](FileStatus status) {
        return status == FileStatus::InUse ||
               (status == FileStatus::AccessDenied && files.Probe(path) == FileStatus::Ok);
      });
}

}  // namespace

PatchReport PatchSetupFile(FileSystem& files, const WaitsForOthers& waits, const std::string& path, bool ntsc) {
  PatchReport report;
  std::unique_ptr<InputFile> in;
  report.status = RetriedWhileHeld(files, waits, [&] { return files.OpenForReading(path, in); }, InUse);
  if (report.status != FileStatus::Ok) return report;

  FileStatus backupStatus = FileStatus::Ok;
  report.backup = MakeBackupOnce(files, waits, path, backupStatus, report.leftover);
  // Rewriting without a backup would lose the original text for good, and
  // the next switch would then back up the rewritten text in its place.
  if (report.backup != BackupOutcome::Kept && report.backup != BackupOutcome::Made) {
    report.outcome = PatchOutcome::NoBackup;
    report.status = backupStatus;
    return report;
  }

  // The temporary file keeps one name, so whatever a killed run left there
  // is found and cleared by the next.
  const std::string temp = path + kTempSuffix;
  std::unique_ptr<OutputFile> out;
  ClearLeftover(files, waits, temp);
  report.status = files.CreateForWriting(temp, out);
  if (report.status != FileStatus::Ok) {
    report.outcome = PatchOutcome::TempNotCreated;
    return report;
  }

  report.status = WriteNewText(*in, *out, ntsc, report.replacements);
  // Both files are closed before the temporary one is marked, removed or moved.
  out.reset();
  in.reset();
  if (report.status == FileStatus::Ok) report.status = TakeMarks(files, path, temp);
  if (report.status != FileStatus::Ok) {
    report.leftover = RemoveWhenFree(files, waits, temp);
    report.outcome = PatchOutcome::RewriteFailed;
    return report;
  }

  report.status = ReplaceWhenFree(files, waits, path, temp);
  if (report.status != FileStatus::Ok) {
    report.leftover = RemoveWhenFree(files, waits, temp);
    report.outcome = PatchOutcome::ReplaceFailed;
    return report;
  }
  report.outcome = PatchOutcome::Rewritten;
  return report;
}

}  // namespace vsflip
