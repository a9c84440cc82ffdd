// What a switch made of each part, and in a word why a part was left behind.

#include <gtest/gtest.h>

#include "switching/switch_result.h"

namespace vsflip::test {
namespace {

SetupFileOutcome File(const char* path, PatchOutcome outcome, FileStatus status, long long replacements = 1) {
  SetupFileOutcome file{path, {}};
  file.report.outcome = outcome;
  file.report.status = status;
  file.report.replacements = replacements;
  return file;
}

TEST(PartResult, CompleteSwitchLeavesNothingBehind) {
  SwitchResult result;
  result.parts = {SettingResult(0, true, RegStatus::Ok, PartStandard::Pal, true),
                  SettingResult(1, false, RegStatus::Ok, PartStandard::None, true),
                  SetupFileResult(File("C:\\W\\INF\\A.INF", PatchOutcome::Rewritten, FileStatus::Ok), PartStandard::Pal),
                  SetupFileResult(File("C:\\W\\INF\\B.INF", PatchOutcome::NotOpened, FileStatus::NotFound),
                                  PartStandard::None)};
  EXPECT_TRUE(result.Complete());
  EXPECT_EQ(result.parts[0].outcome, Outcome::Switched);
  EXPECT_EQ(result.parts[1].outcome, Outcome::NotFound);
  EXPECT_EQ(result.parts[2].outcome, Outcome::Switched);
  EXPECT_EQ(result.parts[3].outcome, Outcome::NotFound);
}

TEST(PartResult, NamesEachPartLeftBehindWithItsReason) {
  const PartResult setting = SettingResult(6, true, RegStatus::AccessDenied, PartStandard::Pal, true);
  EXPECT_EQ(setting.outcome, Outcome::Failed);
  EXPECT_EQ(SettingName(setting.row), "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Tirrow [VideoMode]");
  EXPECT_EQ(setting.failure, Failure::NotWritten);
  EXPECT_EQ(setting.reason, "access denied");

  const struct {
    SetupFileOutcome file;
    const char* fileName;
    Failure failure;
    const char* reason;
  } files[] = {
      {File("C:\\W\\INF\\READONLY.INF", PatchOutcome::ReplaceFailed, FileStatus::ReadOnly), "READONLY.INF",
       Failure::ReadOnly, "read-only"},
      {File("C:\\W\\INF\\DENIED.INF", PatchOutcome::ReplaceFailed, FileStatus::AccessDenied), "DENIED.INF",
       Failure::NotWritten, "not written: access denied"},
      {File("C:\\W\\INF\\HELD.INF", PatchOutcome::NotOpened, FileStatus::InUse), "HELD.INF", Failure::InUse,
       "in use by another program"},
      {File("C:\\W\\INF\\HELD2.INF", PatchOutcome::ReplaceFailed, FileStatus::InUse), "HELD2.INF", Failure::InUse,
       "in use by another program"},
      {File("C:\\W\\INF\\FULL.INF", PatchOutcome::NoBackup, FileStatus::DiskFull), "FULL.INF",
       Failure::NoRoomForBackup, "no room on the disk for its backup"},
      {File("C:\\W\\INF\\FOLDER.INF", PatchOutcome::NoBackup, FileStatus::AccessDenied), "FOLDER.INF",
       Failure::NotWritten, "not written: access denied"},
      {File("C:\\W\\INF\\TEMP.INF", PatchOutcome::RewriteFailed, FileStatus::DiskFull), "TEMP.INF",
       Failure::NotWritten, "not written: disk full"},
  };
  SwitchResult result;
  result.parts = {setting};
  for (const auto& row : files) {
    SCOPED_TRACE(row.fileName);
    const PartResult part = SetupFileResult(row.file, PartStandard::Pal);
    EXPECT_EQ(part.outcome, Outcome::Failed);
    EXPECT_FALSE(part.IsSetting());
    EXPECT_EQ(SetupFileName(part.path), row.fileName);
    EXPECT_EQ(part.failure, row.failure);
    EXPECT_EQ(part.reason, row.reason);
    result.parts.push_back(part);
  }
  EXPECT_FALSE(result.Complete());
}

// A rewrite that turned no token held nothing of the other standard; a
// setting counts as already there by what it held just before.
TEST(PartResult, AlreadyThereFromWhatThePartHeld) {
  EXPECT_EQ(SettingResult(1, true, RegStatus::Ok, PartStandard::Ntsc, true).outcome, Outcome::Already);
  EXPECT_EQ(SettingResult(1, true, RegStatus::Ok, PartStandard::Other, true).outcome, Outcome::Switched);
  EXPECT_EQ(SetupFileResult(File("C:\\W\\A.INF", PatchOutcome::Rewritten, FileStatus::Ok, 0), PartStandard::Ntsc).outcome,
            Outcome::Already);
}

}  // namespace
}  // namespace vsflip::test
