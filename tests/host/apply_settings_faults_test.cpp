// Failures while applying, injected into the in-memory registry: the real
// registry of a test prefix cannot be made to refuse a single write.

#include <gtest/gtest.h>

#include <map>

#include "settings/apply_settings.h"
#include "settings/detect_settings.h"
#include "settings/settings_map.h"
#include "tests/cases/suite_keys.h"
#include "tests/doubles/memory_registry.h"
#include "tests/doubles/stand_in_code_pages.h"

namespace vsflip::test {
namespace {

class ApplySettingsFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_.PutValue(kDvcr, "VidFormat", RegValue::Text("PAL"));
    registry_.PutValue(kCommon, "VideoMode", RegValue::Text("PAL"));
    registry_.PutValue(kQuesso1, "BlankFrameFile", RegValue::Text("C:\\F\\blank.rdv.pal"));
    registry_.PutValue(kTirrow, "VideoMode", RegValue::Text("PAL"));
    record_ = DetectSettings(registry_, codePage_);
    record_.m_bNtsc = 1;
  }

  void Apply() {
    outcomes_ = ApplySettings(registry_, record_, codePage_, [&] { ++setupFileSteps_; });
    EXPECT_EQ(registry_.OpenKeyCount(), 0) << "every key is closed again";
  }

  /// The settings whose outcome is not Ok, by row number, with their status.
  std::map<int, RegStatus> Failed() const {
    std::map<int, RegStatus> failed;
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
      if (!outcomes_[i].Switched()) failed[kSettingsMap[i].number] = outcomes_[i].status;
    }
    return failed;
  }

  std::string Text(const char* keyPath, const char* valueName) {
    auto value = registry_.GetValue(keyPath, valueName);
    return std::string(value.data.begin(), value.data.end());
  }

  MemoryRegistry registry_;
  SettingsRecord record_;
  SingleByteCodePage codePage_;
  SettingOutcomes outcomes_;
  int setupFileSteps_ = 0;
};

TEST_F(ApplySettingsFaults, FailedModeWriteSkipsTheBlankFramePath) {
  registry_.FailSet(kQuesso1, "VideoMode", RegStatus::AccessDenied);
  Apply();
  EXPECT_EQ(Text(kQuesso1, "BlankFrameFile"), std::string("C:\\F\\blank.rdv.pal", 19));
  EXPECT_EQ(Text(kTirrow, "VideoMode"), std::string("NTSC", 5)) << "later settings still written";
  EXPECT_EQ(Failed(), (std::map<int, RegStatus>{{5, RegStatus::AccessDenied}}));
}

TEST_F(ApplySettingsFaults, KeyThatCannotBeOpenedSkipsOnlyItsSetting) {
  registry_.FailCreate(kCommon, RegStatus::AccessDenied);
  Apply();
  EXPECT_EQ(Text(kCommon, "VideoMode"), std::string("PAL", 4));
  EXPECT_EQ(Text(kDvcr, "VidFormat"), std::string("NTSC", 5));
  EXPECT_EQ(Text(kQuesso1, "BlankFrameFile"), std::string("C:\\F\\blank.rdv.ntsc", 20));
  EXPECT_EQ(Failed(), (std::map<int, RegStatus>{{2, RegStatus::AccessDenied}}));
}

TEST_F(ApplySettingsFaults, FailedValueWriteIsReported) {
  registry_.FailSet(kQuesso1, "BlankFrameFile", RegStatus::Failed);
  Apply();
  EXPECT_EQ(Failed(), (std::map<int, RegStatus>{{5, RegStatus::Failed}}));
  EXPECT_FALSE(outcomes_[2].found) << "row 3 was never there";
  EXPECT_TRUE(outcomes_[2].Switched());
}

TEST_F(ApplySettingsFaults, SetupFilesRewrittenEvenWhenEveryWriteFails) {
  for (const char* key : {kDvcr, kCommon, kQuesso1, kTirrow}) registry_.FailCreate(key, RegStatus::Failed);
  Apply();
  EXPECT_EQ(setupFileSteps_, 1);
  EXPECT_EQ(Text(kCommon, "VideoMode"), std::string("PAL", 4));
  EXPECT_EQ(Failed().size(), 4u);
}

}  // namespace
}  // namespace vsflip::test
