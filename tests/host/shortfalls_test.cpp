// Which parts a switch left behind, and in a word why.

#include <gtest/gtest.h>

#include "switching/shortfalls.h"

namespace vsflip::test {
namespace {

SetupFileOutcome File(const char* path, PatchOutcome outcome, FileStatus status) {
  SetupFileOutcome file{path, {}};
  file.report.outcome = outcome;
  file.report.status = status;
  return file;
}

TEST(Shortfalls, CompleteSwitchHasNone) {
  SwitchReport report;
  report.settings[0] = {true, RegStatus::Ok};
  report.settings[1] = {false, RegStatus::Ok};
  report.setupFiles = {File("C:\\W\\INF\\A.INF", PatchOutcome::Rewritten, FileStatus::Ok),
                       File("C:\\W\\INF\\B.INF", PatchOutcome::NotOpened, FileStatus::NotFound)};
  EXPECT_TRUE(report.Complete());
  EXPECT_TRUE(Shortfalls(report).empty());
}

TEST(Shortfalls, NameEachPartLeftBehindWithItsReason) {
  SwitchReport report;
  report.settings[6] = {true, RegStatus::AccessDenied};
  report.setupFiles = {
      File("C:\\W\\INF\\READONLY.INF", PatchOutcome::ReplaceFailed, FileStatus::ReadOnly),
      File("C:\\W\\INF\\DENIED.INF", PatchOutcome::ReplaceFailed, FileStatus::AccessDenied),
      File("C:\\W\\INF\\HELD.INF", PatchOutcome::NotOpened, FileStatus::InUse),
      File("C:\\W\\INF\\HELD2.INF", PatchOutcome::ReplaceFailed, FileStatus::InUse),
      File("C:\\W\\INF\\FULL.INF", PatchOutcome::NoBackup, FileStatus::DiskFull),
      File("C:\\W\\INF\\FOLDER.INF", PatchOutcome::NoBackup, FileStatus::AccessDenied),
      File("C:\\W\\INF\\TEMP.INF", PatchOutcome::RewriteFailed, FileStatus::DiskFull),
  };
  EXPECT_FALSE(report.Complete());

  auto shortfalls = Shortfalls(report);
  ASSERT_EQ(shortfalls.size(), 8u);
  EXPECT_EQ(shortfalls[0].keyPath, "SOFTWARE\\Orvane Corporation\\Telvio\\Tirrow");
  EXPECT_EQ(shortfalls[0].valueName, "VideoMode");
  EXPECT_EQ(shortfalls[0].fileName, "");
  EXPECT_EQ(shortfalls[0].reason, ShortfallReason::NotWritten);
  const struct {
    const char* fileName;
    ShortfallReason reason;
  } files[] = {
      {"READONLY.INF", ShortfallReason::ReadOnly},      {"DENIED.INF", ShortfallReason::NotWritten},
      {"HELD.INF", ShortfallReason::InUse},
      {"HELD2.INF", ShortfallReason::InUse},            {"FULL.INF", ShortfallReason::NoRoomForBackup},
      {"FOLDER.INF", ShortfallReason::NotWritten},      {"TEMP.INF", ShortfallReason::NotWritten},
  };
  for (std::size_t i = 0; i < std::size(files); ++i) {
    EXPECT_EQ(shortfalls[i + 1].fileName, files[i].fileName);
    EXPECT_EQ(shortfalls[i + 1].keyPath, "");
    EXPECT_EQ(shortfalls[i + 1].reason, files[i].reason) << files[i].fileName;
  }
}

}  // namespace
}  // namespace vsflip::test
