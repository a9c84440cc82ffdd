#include "setupfile/setup_file.h"

#include <chrono>
#include <memory>

#include "settings/standard.h"
#include "setupfile/output_buffer.h"
#include "setupfile/rewrite_text.h"

namespace vsflip {
namespace {

// Virus scanners and indexers often hold a file open for a moment, the new
// temporary file above all, and Windows then refuses the open or the
// replace with a sharing or lock violation. Such a step is tried again after
// short pauses. The budget is a number of pauses rather than a clock: the
// wait stays bounded, about 2 s a step (the attempts in between take next to
// nothing), and a test counts pauses instead of watching time. Other
// failures, a read-only file among them, are reported at once.
constexpr std::chrono::milliseconds kInUsePause{100};
constexpr int kInUsePauses = 20;

template <typename Step>
FileStatus RetriedWhileInUse(FileSystem& files, Step step) {
  FileStatus status = step();
  for (int pauses = 0; status == FileStatus::InUse && pauses < kInUsePauses; ++pauses) {
    files.Pause(kInUsePause);
    status = step();
  }
  return status;
}

// The backup is made once, before the first rewrite, and never refreshed, so
// it keeps the file as it was before this program first touched it. A copy
// that fails midway is removed, or its remains would pass for the backup
// from then on.
BackupOutcome MakeBackupOnce(FileSystem& files, const std::string& path, FileStatus& status) {
  const std::string backup = path + kBackupSuffix;
  status = files.Probe(backup);
  if (status == FileStatus::Ok) return BackupOutcome::Kept;
  if (status != FileStatus::NotFound) return BackupOutcome::Unknown;
  status = files.Copy(path, backup);
  if (status == FileStatus::Ok) return BackupOutcome::Made;
  files.Remove(backup);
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

}  // namespace

PatchReport PatchSetupFile(FileSystem& files, const std::string& path, bool ntsc) {
  PatchReport report;
  std::unique_ptr<InputFile> in;
  report.status = RetriedWhileInUse(files, [&] { return files.OpenForReading(path, in); });
  if (report.status != FileStatus::Ok) return report;

  FileStatus backupStatus = FileStatus::Ok;
  report.backup = MakeBackupOnce(files, path, backupStatus);
  // Rewriting without a backup would lose the original text for good, and
  // the next switch would then back up the rewritten text in its place.
  if (report.backup != BackupOutcome::Kept && report.backup != BackupOutcome::Made) {
    report.outcome = PatchOutcome::NoBackup;
    report.status = backupStatus;
    return report;
  }

  const std::string temp = path + kTempSuffix;
  std::unique_ptr<OutputFile> out;
  report.status = files.CreateForWriting(temp, out);
  if (report.status != FileStatus::Ok) {
    report.outcome = PatchOutcome::TempNotCreated;
    return report;
  }

  report.status = WriteNewText(*in, *out, ntsc, report.replacements);
  // Both files are closed before the temporary one is removed or moved.
  out.reset();
  in.reset();
  if (report.status != FileStatus::Ok) {
    files.Remove(temp);
    report.outcome = PatchOutcome::RewriteFailed;
    return report;
  }

  report.status = RetriedWhileInUse(files, [&] { return files.Replace(path, temp); });
  if (report.status != FileStatus::Ok) {
    files.Remove(temp);
    report.outcome = PatchOutcome::ReplaceFailed;
    return report;
  }
  report.outcome = PatchOutcome::Rewritten;
  return report;
}

}  // namespace vsflip
