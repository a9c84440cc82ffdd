// One whole switch and its report, on the in-memory registry and host files,
// and on the real registry and files of a Wine prefix.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/detect_settings.h"
#include "switching/switch_standard.h"
#include "tests/cases/file_lab.h"
#include "tests/cases/registry_lab.h"
#include "tests/cases/suite_layout.h"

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

  SwitchReport SwitchTo(bool ntsc) {
    SettingsRecord record = DetectSettings(registry_->Port(), registry_->AnsiCodePage());
    record.m_bNtsc = ntsc;
    return SwitchStandard(registry_->Port(), files_->Port(), registry_->AnsiCodePage(), record);
  }

  std::unique_ptr<RegistryLab> registry_;
  std::unique_ptr<FileLab> files_;
  std::array<std::string, 3> paths_;
};

TEST_F(SwitchStandardTest, WholeSuiteSwitchedIsComplete) {
  for (const SuiteSetting& s : SuiteLayout("PAL")) registry_->Put(s.keyPath, s.valueName, s.value);
  for (const std::string& path : paths_) files_->Put(path, "Mode=\"PAL\"\r\n");

  SwitchReport report = SwitchTo(true);

  EXPECT_TRUE(report.Complete());
  for (const SettingOutcome& setting : report.settings) {
    EXPECT_TRUE(setting.found);
    EXPECT_EQ(setting.status, RegStatus::Ok);
  }
  ASSERT_EQ(report.setupFiles.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(report.setupFiles[i].path, paths_[i]);
    EXPECT_EQ(report.setupFiles[i].report.outcome, PatchOutcome::Rewritten);
  }
}

// Nothing there is nothing left on the old standard.
TEST_F(SwitchStandardTest, NoSuiteAndNoSetupFilesIsComplete) {
  SwitchReport report = SwitchTo(false);
  EXPECT_TRUE(report.Complete());
  for (const SettingOutcome& setting : report.settings) EXPECT_FALSE(setting.found);
  for (const SetupFileOutcome& file : report.setupFiles) {
    EXPECT_TRUE(file.Switched());
    EXPECT_EQ(file.report.status, FileStatus::NotFound);
  }
}

TEST_F(SwitchStandardTest, ReadOnlySetupFileLeavesTheSwitchIncomplete) {
  registry_->Put(kCommon, "VideoMode", RegValue::Text("PAL"));
  for (const std::string& path : paths_) files_->Put(path, "Mode=\"PAL\"\r\n");
  files_->SetReadOnly(paths_[1], true);

  SwitchReport report = SwitchTo(true);
  files_->SetReadOnly(paths_[1], false);

  EXPECT_FALSE(report.Complete());
  EXPECT_TRUE(report.settings[1].Switched());
  EXPECT_TRUE(report.setupFiles[0].Switched());
  EXPECT_FALSE(report.setupFiles[1].Switched());
  EXPECT_EQ(report.setupFiles[1].report.outcome, PatchOutcome::ReplaceFailed);
  EXPECT_EQ(report.setupFiles[1].report.status, FileStatus::ReadOnly);
  EXPECT_TRUE(report.setupFiles[2].Switched());
}

}  // namespace
}  // namespace vsflip::test
