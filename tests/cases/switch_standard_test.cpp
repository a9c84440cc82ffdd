// One whole switch and its result, on the in-memory registry and host files,
// and on the real registry and files of a Wine prefix.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/detect_settings.h"
#include "switching/switch.h"
#include "tests/cases/file_lab.h"
#include "tests/cases/registry_lab.h"
#include "tests/cases/suite_layout.h"
#include "tests/doubles/faulty_file_system.h"
#include "tests/doubles/recording_event_log.h"
#include "tests/doubles/recording_restarter.h"
#include "tests/doubles/scripted_switch_lock.h"

namespace vsflip::test {
namespace {

class SwitchStandardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_ = MakeRegistryLab();
    registry_->Clear();
    files_ = MakeFileLab();
    std::string windowsDirectory;
    ASSERT_EQ(files_->Port().WindowsDirectory(windowsDirectory), FileStatus::Ok);
    paths_ = SetupFilePaths(windowsDirectory, registry_->AnsiCodePage());
  }
  void TearDown() override { registry_->Clear(); }

  // The dialog's OK on what detection finds now.
  SwitchResult SwitchTo(bool ntsc) {
    SwitchRequest request;
    request.ntsc = ntsc;
    request.found = DetectSettings(registry_->Port(), registry_->AnsiCodePage());
    Ports ports{registry_->Port(), files_->Port(), registry_->AnsiCodePage(), eventLog_, lock_, restarter_, waits_};
    return Switch(ports, request);
  }

  std::unique_ptr<RegistryLab> registry_;
  std::unique_ptr<FileLab> files_;
  std::array<std::string, 3> paths_;
  RecordingEventLog eventLog_;
  ScriptedSwitchLock lock_;
  RecordingRestarter restarter_;
  WaitsForOthers waits_;
};

TEST_F(SwitchStandardTest, WholeSuiteSwitchedIsComplete) {
  for (const SuiteSetting& s : SuiteLayout("PAL")) registry_->Put(s.keyPath, s.valueName, s.value);
  for (const std::string& path : paths_) files_->Put(path, "Mode=\"PAL\"\r\n");

  const SwitchResult result = SwitchTo(true);

  EXPECT_TRUE(result.Complete());
  ASSERT_EQ(result.parts.size(), 12u);
  for (std::size_t row = 0; row < 9; ++row) {
    EXPECT_EQ(result.parts[row].row, row);
    EXPECT_EQ(result.parts[row].outcome, Outcome::Switched) << row;
  }
  EXPECT_EQ(result.parts[4].before, PartStandard::None) << "a blank frame of the user's own names no standard";
  EXPECT_EQ(result.parts[1].before, PartStandard::Pal);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(result.parts[9 + i].path, paths_[i]);
    EXPECT_EQ(result.parts[9 + i].before, PartStandard::Pal);
    EXPECT_EQ(result.parts[9 + i].outcome, Outcome::Switched);
  }
}

// Nothing there is nothing left on the old standard.
TEST_F(SwitchStandardTest, NoSuiteAndNoSetupFilesIsComplete) {
  const SwitchResult result = SwitchTo(false);
  EXPECT_TRUE(result.Complete());
  EXPECT_FALSE(result.Changed());
  for (const PartResult& part : result.parts) EXPECT_EQ(part.outcome, Outcome::NotFound);
}

TEST_F(SwitchStandardTest, ReadOnlySetupFileLeavesTheSwitchIncomplete) {
  registry_->Put(kCommon, "VideoMode", RegValue::Text("PAL"));
  for (const std::string& path : paths_) files_->Put(path, "Mode=\"PAL\"\r\n");
  files_->SetReadOnly(paths_[1], true);

  const SwitchResult result = SwitchTo(true);
  files_->SetReadOnly(paths_[1], false);

  EXPECT_FALSE(result.Complete());
  EXPECT_EQ(result.parts[1].outcome, Outcome::Switched);
  EXPECT_EQ(result.parts[9].outcome, Outcome::Switched);
  EXPECT_EQ(result.parts[10].outcome, Outcome::Failed);
  EXPECT_EQ(result.parts[10].failure, Failure::ReadOnly);
  EXPECT_EQ(result.parts[11].outcome, Outcome::Switched);
}

// The driver's setting is written before the setup files are rewritten,
// once, and the suite's settings after; the caller's record stays as it was.
TEST_F(SwitchStandardTest, DriverSettingThenSetupFilesThenSuite) {
  registry_->Put(kDvcr, "VidFormat", RegValue::Text("PAL"));
  registry_->Put(kCommon, "VideoMode", RegValue::Text("PAL"));
  for (const std::string& path : paths_) files_->Put(path, "Mode=\"PAL\"\r\n");
  SwitchRequest request;
  request.ntsc = true;
  request.found = DetectSettings(registry_->Port(), registry_->AnsiCodePage());
  const SettingsRecord found = *request.found;

  FaultyFileSystem watched(files_->Port());
  std::string driverAtStep, suiteAtStep;
  watched.onCall = [&](const std::string& call) {
    if (call.rfind("CreateForWriting ", 0) != 0 || !driverAtStep.empty()) return;
    bool exists = false;
    const RegValue driver = registry_->Get(kDvcr, "VidFormat", exists);
    const RegValue suite = registry_->Get(kCommon, "VideoMode", exists);
    driverAtStep.assign(driver.data.begin(), driver.data.end());
    suiteAtStep.assign(suite.data.begin(), suite.data.end());
  };
  Ports ports{registry_->Port(), watched, registry_->AnsiCodePage(), eventLog_, lock_, restarter_, waits_};
  const SwitchResult result = Switch(ports, request);

  EXPECT_TRUE(result.Complete());
  EXPECT_EQ(driverAtStep, std::string("NTSC", 5));
  EXPECT_EQ(suiteAtStep, std::string("PAL", 4));
  int replaces = 0;
  for (const std::string& call : watched.Calls()) replaces += call.rfind("Replace ", 0) == 0;
  EXPECT_EQ(replaces, 3) << "each setup file rewritten once";
  EXPECT_EQ(request.found->m_strBlankFrame2, found.m_strBlankFrame2);
  EXPECT_EQ(request.found->m_bNtsc, found.m_bNtsc);
}

}  // namespace
}  // namespace vsflip::test
