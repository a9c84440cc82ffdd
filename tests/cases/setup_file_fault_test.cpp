// Faults while a setup file is rewritten: whatever fails, the setup file
// keeps its old text or gets all of the new one, and no temporary file stays.
// Real faults where the platform can lay them out on any machine, injected
// ones (through FaultyFileSystem around the real port) for the rest.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <numeric>
#include <string>

#include "setupfile/file_steps.h"
#include "setupfile/setup_file.h"
#include "setupfile/setup_files.h"
#include "tests/cases/file_lab.h"
#include "tests/cases/setup_file_printers.h"
#include "tests/doubles/faulty_file_system.h"

namespace vsflip::test {
namespace {

using namespace std::chrono_literals;

// Long enough that the new text takes several writes of the output buffer.
std::string LongPalInf() {
  std::string text = "[Strings]\r\n";
  for (int i = 0; i < 20000; ++i) text += "Mode" + std::to_string(i) + "=\"PAL\"\r\n";
  return text;
}

class SetupFileFaults : public ::testing::Test {
 protected:
  SetupFileFaults() : m_lab(MakeFileLab()), m_original(LongPalInf()) {
    std::string windowsDirectory;
    EXPECT_EQ(m_lab->Port().WindowsDirectory(windowsDirectory), FileStatus::Ok);
    m_path = SetupFilePaths(windowsDirectory, kWesternCodePage)[0];
    m_backup = m_path + kBackupSuffix;
    m_temp = m_path + kTempSuffix;
    m_lab->Put(m_path, m_original);
  }

  std::string Get(const std::string& path) {
    bool exists = false;
    std::string bytes = m_lab->Get(path, exists);
    return exists ? bytes : "<missing>";
  }

  // The setup file is as it was, its backup holds the same text, and no
  // temporary file is left.
  void ExpectUnchanged() {
    EXPECT_TRUE(Get(m_path) == m_original) << "the setup file changed";
    EXPECT_TRUE(Get(m_backup) == m_original) << "the backup is not the old text";
    EXPECT_EQ(Get(m_temp), "<missing>");
  }

  std::unique_ptr<FileLab> m_lab;
  std::string m_original;
  std::string m_path, m_backup, m_temp;
  WaitsForOthers m_waits;
};

TEST_F(SetupFileFaults, TemporaryFileCannotBeCreated) {
  // A folder in the way is the one obstacle every platform and user sees alike.
  m_lab->MakeFolder(m_temp);
  PatchReport report = PatchSetupFile(m_lab->Port(), m_waits, m_path, true);
  EXPECT_EQ(report.outcome, PatchOutcome::TempNotCreated);
  EXPECT_TRUE(Get(m_path) == m_original);
  EXPECT_TRUE(Get(m_backup) == m_original);
  EXPECT_TRUE(m_lab->FolderExists(m_temp)) << "what stood in the way is not ours to remove";
}

TEST_F(SetupFileFaults, ReadOnlySetupFileKeepsItsText) {
  m_lab->SetReadOnly(m_path, true);
  PatchReport report = PatchSetupFile(m_lab->Port(), m_waits, m_path, true);
  EXPECT_EQ(report.outcome, PatchOutcome::ReplaceFailed);
  EXPECT_EQ(report.status, FileStatus::ReadOnly);
  ExpectUnchanged();
  EXPECT_TRUE(m_lab->IsReadOnly(m_path));
  m_lab->SetReadOnly(m_path, false);
}

struct Fault {
  const char* name;
  std::function<void(FaultyFileSystem&, const std::string& path, const std::string& temp)> inject;
  PatchOutcome outcome;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class InjectedFault : public SetupFileFaults, public ::testing::WithParamInterface<Fault> {};

TEST_P(InjectedFault, NothingIsLost) {
  FaultyFileSystem faulty(m_lab->Port());
  GetParam().inject(faulty, m_path, m_temp);
  PatchReport report = PatchSetupFile(faulty, m_waits, m_path, true);
  EXPECT_EQ(report.outcome, GetParam().outcome);
  ExpectUnchanged();
  EXPECT_EQ(faulty.OpenFiles(), 0);
  for (int open : faulty.OpenFilesAtRemoveOrReplace()) EXPECT_EQ(open, 0) << "a file was still open";

  // The next switch, with the fault gone, does the whole job.
  EXPECT_EQ(PatchSetupFile(m_lab->Port(), m_waits, m_path, true).outcome, PatchOutcome::Rewritten);
  EXPECT_EQ(Get(m_path).find("\"PAL\""), std::string::npos);
  EXPECT_TRUE(Get(m_backup) == m_original);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InjectedFault,
    ::testing::Values(
        Fault{"DiskFullAtFirstWrite",
              [](FaultyFileSystem& f, auto&, auto& temp) { f.FailWrite(temp, 0, FileStatus::DiskFull); },
              PatchOutcome::RewriteFailed},
        Fault{"DiskFullHalfway",
              [](FaultyFileSystem& f, auto&, auto& temp) { f.FailWrite(temp, 200000, FileStatus::DiskFull); },
              PatchOutcome::RewriteFailed},
        Fault{"DiskFullAtTheLastByte",
              [](FaultyFileSystem& f, auto&, auto& temp) {
                f.FailWrite(temp, LongPalInf().size() + 20000 - 1, FileStatus::DiskFull);
              },
              PatchOutcome::RewriteFailed},
        Fault{"FlushToDiskFails",
              [](FaultyFileSystem& f, auto&, auto& temp) { f.FailFlushToDisk(temp, FileStatus::Failed); },
              PatchOutcome::RewriteFailed},
        Fault{"CloseFails", [](FaultyFileSystem& f, auto&, auto& temp) { f.FailClose(temp, FileStatus::DiskFull); },
              PatchOutcome::RewriteFailed},
        Fault{"ReadFailsHalfway",
              [](FaultyFileSystem& f, auto& path, auto&) { f.FailRead(path, 100000, FileStatus::Failed, 1); },
              PatchOutcome::RewriteFailed},
        Fault{"ReplaceRefused",
              [](FaultyFileSystem& f, auto& path, auto&) { f.FailReplace(path, FileStatus::InUse); },
              PatchOutcome::ReplaceFailed}),
    [](const ::testing::TestParamInfo<Fault>& row) { return std::string(row.param.name); });

// A backup copy that dies halfway must not pass for the backup from then
// on, and without a backup the setup file keeps its text: the next switch
// backs up the original and rewrites it.
struct BackupFault {
  const char* name;
  std::function<void(FaultyFileSystem&, const std::string& path, const std::string& part)> inject;
  FileStatus status;
};

void PrintTo(const BackupFault& fault, std::ostream* out) { *out << fault.name; }

class FailedBackup : public SetupFileFaults, public ::testing::WithParamInterface<BackupFault> {};

TEST_P(FailedBackup, LeavesNothingUnderAnyNameAndTheFileUntilTheNextSwitch) {
  const std::string part = m_path + kBackupPartSuffix;
  FaultyFileSystem faulty(m_lab->Port());
  GetParam().inject(faulty, m_path, part);
  PatchReport report = PatchSetupFile(faulty, m_waits, m_path, true);
  EXPECT_EQ(report.backup, BackupOutcome::Failed);
  EXPECT_EQ(report.outcome, PatchOutcome::NoBackup);
  EXPECT_EQ(report.status, GetParam().status);
  EXPECT_EQ(Get(m_backup), "<missing>");
  EXPECT_EQ(Get(part), "<missing>");
  EXPECT_EQ(Get(m_temp), "<missing>");
  EXPECT_TRUE(Get(m_path) == m_original);

  PatchReport next = PatchSetupFile(m_lab->Port(), m_waits, m_path, true);
  EXPECT_EQ(next.backup, BackupOutcome::Made);
  EXPECT_EQ(next.outcome, PatchOutcome::Rewritten);
  EXPECT_TRUE(Get(m_backup) == m_original);
}

INSTANTIATE_TEST_SUITE_P(
    CopyFaults, FailedBackup,
    ::testing::Values(
        BackupFault{"DiskFullHalfway",
                    [](FaultyFileSystem& f, auto&, auto& part) { f.FailWrite(part, 4096, FileStatus::DiskFull); },
                    FileStatus::DiskFull},
        BackupFault{"ReadFailsHalfway",
                    [](FaultyFileSystem& f, auto& path, auto&) { f.FailRead(path, 70000, FileStatus::Failed); },
                    FileStatus::Failed},
        BackupFault{"FlushToDiskFails",
                    [](FaultyFileSystem& f, auto&, auto& part) { f.FailFlushToDisk(part, FileStatus::Failed); },
                    FileStatus::Failed},
        BackupFault{"CloseFails",
                    [](FaultyFileSystem& f, auto&, auto& part) { f.FailClose(part, FileStatus::DiskFull); },
                    FileStatus::DiskFull}),
    [](const ::testing::TestParamInfo<BackupFault>& row) { return std::string(row.param.name); });

// What a run killed during the copy leaves: the first bytes of the file
// under the copy's own name, perhaps with marks that stop a plain create.
// It is never taken for the backup, and no run keeps it.
TEST_F(SetupFileFaults, HalfMadeCopyOfAKilledRunIsNeitherTakenNorKept) {
  const std::string part = m_path + kBackupPartSuffix;
  for (bool backupThere : {false, true}) {
    SCOPED_TRACE(backupThere ? "beside a whole backup" : "with no backup");
    if (backupThere) m_lab->Put(m_backup, m_original);
    m_lab->Put(part, m_original.substr(0, 4096));
    ASSERT_EQ(m_lab->Port().SetMarks(part, FileMarks{true, true, false, true}), FileStatus::Ok);
    PatchReport report = PatchSetupFile(m_lab->Port(), m_waits, m_path, true);
    EXPECT_EQ(report.backup, backupThere ? BackupOutcome::Kept : BackupOutcome::Made);
    EXPECT_EQ(report.outcome, PatchOutcome::Rewritten);
    EXPECT_TRUE(Get(m_backup) == m_original);
    EXPECT_EQ(Get(part), "<missing>");
    m_lab->Put(m_path, m_original);
  }
}

// A backup that is there but cannot be looked at is neither overwritten nor
// trusted; a folder in the backup's place is no backup either.
TEST_F(SetupFileFaults, BackupThatCannotBeToldIsLeftAndTheFileKeepsItsText) {
  m_lab->Put(m_backup, "older text");
  FaultyFileSystem faulty(m_lab->Port());
  faulty.FailProbe(m_backup, FileStatus::Failed);
  PatchReport report = PatchSetupFile(faulty, m_waits, m_path, true);
  EXPECT_EQ(report.backup, BackupOutcome::Unknown);
  EXPECT_EQ(report.outcome, PatchOutcome::NoBackup);
  EXPECT_EQ(Get(m_backup), "older text");
  EXPECT_TRUE(Get(m_path) == m_original);
}

TEST_F(SetupFileFaults, FolderInTheBackupsPlaceIsLeftAndTheFileKeepsItsText) {
  m_lab->MakeFolder(m_backup);
  PatchReport report = PatchSetupFile(m_lab->Port(), m_waits, m_path, true);
  EXPECT_EQ(report.backup, BackupOutcome::Unknown);
  EXPECT_EQ(report.outcome, PatchOutcome::NoBackup);
  EXPECT_TRUE(m_lab->FolderExists(m_backup));
  EXPECT_TRUE(Get(m_path) == m_original);
  EXPECT_EQ(Get(m_temp), "<missing>");
}

// ---------------------------------------------------------------- files in use

// A virus scanner or an indexer holds the setup file, or the new text just
// written, for a moment: the step that meets it waits for it; a hold longer
// than the wait, or any other refusal, is reported. Windows refuses the
// replace with access denied when the holder lets others read the setup
// file but not delete it, as scanners do: on a file that is neither
// read-only nor a folder, that is a hold too.
struct Obstacle {
  const char* name;
  std::function<void(FaultyFileSystem&, FileLab&, const std::string& path)> lay;
  PatchOutcome outcome;
  FileStatus status;
};

void PrintTo(const Obstacle& row, std::ostream* out) { *out << row.name; }

std::string ObstacleName(const ::testing::TestParamInfo<Obstacle>& row) { return row.param.name; }

std::chrono::milliseconds TotalPause(const FaultyFileSystem& files) {
  return std::accumulate(files.Pauses().begin(), files.Pauses().end(), 0ms);
}

class SetupFileObstacle : public SetupFileFaults, public ::testing::WithParamInterface<Obstacle> {
 protected:
  PatchReport PatchThrough(FaultyFileSystem& faulty) {
    GetParam().lay(faulty, *m_lab, m_path);
    PatchReport report = PatchSetupFile(faulty, m_waits, m_path, true);
    EXPECT_EQ(report.outcome, GetParam().outcome);
    EXPECT_EQ(report.status, GetParam().status);
    EXPECT_EQ(Get(m_temp), "<missing>");
    return report;
  }
};

class BriefLock : public SetupFileObstacle {};

TEST_P(BriefLock, IsWaitedOut) {
  FaultyFileSystem faulty(m_lab->Port());
  PatchThrough(faulty);
  EXPECT_EQ(faulty.Pauses().size(), 2u);
  EXPECT_EQ(Get(m_path).find("\"PAL\""), std::string::npos);
  EXPECT_TRUE(Get(m_backup) == m_original);
}

INSTANTIATE_TEST_SUITE_P(
    InUseTwice, BriefLock,
    ::testing::Values(Obstacle{"WhenOpened",
                               [](FaultyFileSystem& f, FileLab&, auto& path) {
                                 f.FailOpenForReading(path, FileStatus::InUse, 2);
                               },
                               PatchOutcome::Rewritten, FileStatus::Ok},
                      Obstacle{"WhenReplaced",
                               [](FaultyFileSystem& f, FileLab&, auto& path) {
                                 f.FailReplace(path, FileStatus::InUse, 2);
                               },
                               PatchOutcome::Rewritten, FileStatus::Ok},
                      Obstacle{"DeniedWhenReplaced",
                               [](FaultyFileSystem& f, FileLab&, auto& path) {
                                 f.FailReplace(path, FileStatus::AccessDenied, 2);
                               },
                               PatchOutcome::Rewritten, FileStatus::Ok}),
    ObstacleName);

class LongLock : public SetupFileObstacle {};

TEST_P(LongLock, IsReportedAfterAboutTwoSeconds) {
  FaultyFileSystem faulty(m_lab->Port());
  PatchReport report = PatchThrough(faulty);
  EXPECT_LE(TotalPause(faulty), 2000ms);
  EXPECT_GE(TotalPause(faulty), 1000ms) << "gave up without waiting";
  EXPECT_TRUE(Get(m_path) == m_original);
  // Held from the start, nothing of it was touched: no backup either.
  EXPECT_EQ(Get(m_backup), report.outcome == PatchOutcome::NotOpened ? "<missing>" : m_original);
}

// The session or the console is ending: Windows allows seconds, so a held
// file is reported as held at once instead of after its pauses.
TEST_P(LongLock, IsReportedAtOnceOnceWaitingIsStopped) {
  FaultyFileSystem faulty(m_lab->Port());
  m_waits.Stop();
  PatchThrough(faulty);
  EXPECT_TRUE(faulty.Pauses().empty());
  EXPECT_TRUE(Get(m_path) == m_original);
}

INSTANTIATE_TEST_SUITE_P(
    InUseThroughout, LongLock,
    ::testing::Values(Obstacle{"WhenOpened",
                               [](FaultyFileSystem& f, FileLab&, auto& path) {
                                 f.FailOpenForReading(path, FileStatus::InUse);
                               },
                               PatchOutcome::NotOpened, FileStatus::InUse},
                      Obstacle{"WhenReplaced",
                               [](FaultyFileSystem& f, FileLab&, auto& path) {
                                 f.FailReplace(path, FileStatus::InUse);
                               },
                               PatchOutcome::ReplaceFailed, FileStatus::InUse},
                      Obstacle{"DeniedWhenReplaced",
                               [](FaultyFileSystem& f, FileLab&, auto& path) {
                                 f.FailReplace(path, FileStatus::AccessDenied);
                               },
                               PatchOutcome::ReplaceFailed, FileStatus::AccessDenied}),
    ObstacleName);

class NoLock : public SetupFileObstacle {
 protected:
  void TearDown() override { m_lab->SetReadOnly(m_path, false); }
};

TEST_P(NoLock, IsReportedWithoutWaiting) {
  FaultyFileSystem faulty(m_lab->Port());
  PatchThrough(faulty);
  EXPECT_TRUE(faulty.Pauses().empty());
  EXPECT_TRUE(Get(m_path) == m_original);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, NoLock,
    ::testing::Values(Obstacle{"ReadOnly", [](FaultyFileSystem&, FileLab& lab, auto& path) { lab.SetReadOnly(path, true); },
                               PatchOutcome::ReplaceFailed, FileStatus::ReadOnly},
                      Obstacle{"DeniedWhenOpened",
                               [](FaultyFileSystem& f, FileLab&, auto& path) {
                                 f.FailOpenForReading(path, FileStatus::AccessDenied);
                               },
                               PatchOutcome::NotOpened, FileStatus::AccessDenied}),
    ObstacleName);

// ---------------------------------------------------------- temporary file

// A scanner that opened the new text keeps it from being removed after a
// failure for a moment: the removal waits for it. Held longer, the file is
// reported left behind, and the next switch clears it.
TEST_F(SetupFileFaults, TemporaryFileHeldAfterAFailureIsRemovedOnceFree) {
  struct Row {
    const char* name;
    FileStatus refusal;
    int times;
    FileStatus leftover;
  };
  for (const Row& row : {Row{"in use for a moment", FileStatus::InUse, 3, FileStatus::Ok},
                         Row{"denied for a moment", FileStatus::AccessDenied, 3, FileStatus::Ok},
                         Row{"in use throughout", FileStatus::InUse, FaultyFileSystem::kEveryTime, FileStatus::InUse}}) {
    SCOPED_TRACE(row.name);
    FaultyFileSystem faulty(m_lab->Port());
    faulty.FailFlushToDisk(m_temp, FileStatus::Failed);
    faulty.FailRemove(m_temp, row.refusal, row.times);
    PatchReport report = PatchSetupFile(faulty, m_waits, m_path, true);
    EXPECT_EQ(report.outcome, PatchOutcome::RewriteFailed);
    EXPECT_EQ(report.leftover, row.leftover);
    EXPECT_LE(TotalPause(faulty), 2000ms);
    EXPECT_TRUE(Get(m_path) == m_original);
    if (row.leftover == FileStatus::Ok) {
      EXPECT_EQ(faulty.Pauses().size(), 3u);
      EXPECT_EQ(Get(m_temp), "<missing>");
    } else {
      EXPECT_NE(Get(m_temp), "<missing>");
    }
  }
  EXPECT_EQ(PatchSetupFile(m_lab->Port(), m_waits, m_path, true).outcome, PatchOutcome::Rewritten);
  EXPECT_EQ(Get(m_temp), "<missing>");
}

// A temporary file left by a killed run, marked so that creating a file
// over it is refused, is cleared before the new text is written.
TEST_F(SetupFileFaults, MarkedLeftoverTemporaryFileIsCleared) {
  for (FileMarks marks : {FileMarks{true, false, false, true}, FileMarks{false, true, false, true},
                          FileMarks{false, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << "read-only " << marks.readOnly << ", hidden " << marks.hidden << ", system "
                                    << marks.system);
    m_lab->Put(m_path, m_original);
    m_lab->Put(m_temp, "half of an older run's text");
    ASSERT_EQ(m_lab->Port().SetMarks(m_temp, marks), FileStatus::Ok);
    PatchReport report = PatchSetupFile(m_lab->Port(), m_waits, m_path, true);
    EXPECT_EQ(report.outcome, PatchOutcome::Rewritten) << ToString(report.status);
    EXPECT_EQ(Get(m_path).find("\"PAL\""), std::string::npos);
    EXPECT_EQ(Get(m_temp), "<missing>");
    FileMarks after;
    ASSERT_EQ(m_lab->Port().ReadMarks(m_path, after), FileStatus::Ok);
    EXPECT_FALSE(after.readOnly || after.hidden || after.system) << "the leftover's marks reached the setup file";
  }
}

// ------------------------------------------------------------------- marks

// The new text keeps the setup file's hidden and system marks, and is marked
// changed for backup programs whatever the old file was.
TEST_F(SetupFileFaults, RewrittenFileKeepsItsMarks) {
  for (FileMarks before : {FileMarks{false, true, true, false}, FileMarks{false, true, false, true},
                           FileMarks{false, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << "hidden " << before.hidden << ", system " << before.system << ", archive "
                                    << before.archive);
    m_lab->Put(m_path, m_original);
    ASSERT_EQ(m_lab->Port().SetMarks(m_path, before), FileStatus::Ok);
    EXPECT_EQ(PatchSetupFile(m_lab->Port(), m_waits, m_path, true).outcome, PatchOutcome::Rewritten);
    FileMarks after;
    ASSERT_EQ(m_lab->Port().ReadMarks(m_path, after), FileStatus::Ok);
    EXPECT_FALSE(after.readOnly);
    EXPECT_EQ(after.hidden, before.hidden);
    EXPECT_EQ(after.system, before.system);
    EXPECT_TRUE(after.archive);
    ASSERT_EQ(m_lab->Port().SetMarks(m_path, FileMarks{}), FileStatus::Ok);
  }
}

}  // namespace
}  // namespace vsflip::test
