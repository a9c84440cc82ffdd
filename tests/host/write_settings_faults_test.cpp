// Failures while writing the settings, injected into the in-memory registry:
// the real registry of a test prefix cannot be made to refuse a single write.

#include <gtest/gtest.h>

#include <map>

#include "settings/detect_settings.h"
#include "settings/settings_map.h"
#include "settings/write_settings.h"
#include "tests/cases/suite_keys.h"
#include "tests/doubles/memory_registry.h"
#include "tests/doubles/stand_in_code_pages.h"

namespace vsflip::test {
namespace {

class WriteSettingsFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_.PutValue(kDvcr, "VidFormat", RegValue::Text("PAL"));
    registry_.PutValue(kCommon, "VideoMode", RegValue::Text("PAL"));
    registry_.PutValue(kQuesso1, "BlankFrameFile", RegValue::Text("C:\\F\\blank.rdv.pal"));
    registry_.PutValue(kTirrow, "VideoMode", RegValue::Text("PAL"));
    record_ = DetectSettings(registry_, codePage_);
    record_.m_bNtsc = 1;
  }

  // Every found row, as a switch writes them.
  void Apply() {
    for (std::size_t row = 0; row < kSettingsMap.size(); ++row) {
      found_[row] = record_.*kSettingsMap[row].found;
      statuses_[row] = found_[row] ? WriteSetting(registry_, record_, row, codePage_) : RegStatus::Ok;
      EXPECT_EQ(registry_.OpenKeyCount(), 0) << "every key is closed again";
    }
  }

  /// The settings whose write failed, by row number, with their status.
  std::map<int, RegStatus> Failed() const {
    std::map<int, RegStatus> failed;
    for (std::size_t i = 0; i < statuses_.size(); ++i) {
      if (statuses_[i] != RegStatus::Ok) failed[kSettingsMap[i].number] = statuses_[i];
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
  std::array<bool, 9> found_{};
  std::array<RegStatus, 9> statuses_{};
};

TEST_F(WriteSettingsFaults, FailedModeWriteSkipsTheBlankFramePath) {
  registry_.FailSet(kQuesso1, "VideoMode", RegStatus::AccessDenied);
  Apply();
  EXPECT_EQ(Text(kQuesso1, "BlankFrameFile"), std::string("C:\\F\\blank.rdv.pal", 19));
  EXPECT_EQ(Text(kTirrow, "VideoMode"), std::string("NTSC", 5)) << "later settings still written";
  EXPECT_EQ(Failed(), (std::map<int, RegStatus>{{5, RegStatus::AccessDenied}}));
}

TEST_F(WriteSettingsFaults, KeyThatCannotBeOpenedSkipsOnlyItsSetting) {
  registry_.FailCreate(kCommon, RegStatus::AccessDenied);
  Apply();
  EXPECT_EQ(Text(kCommon, "VideoMode"), std::string("PAL", 4));
  EXPECT_EQ(Text(kDvcr, "VidFormat"), std::string("NTSC", 5));
  EXPECT_EQ(Text(kQuesso1, "BlankFrameFile"), std::string("C:\\F\\blank.rdv.ntsc", 20));
  EXPECT_EQ(Failed(), (std::map<int, RegStatus>{{2, RegStatus::AccessDenied}}));
}

TEST_F(WriteSettingsFaults, FailedValueWriteIsReported) {
  registry_.FailSet(kQuesso1, "BlankFrameFile", RegStatus::Failed);
  Apply();
  EXPECT_EQ(Failed(), (std::map<int, RegStatus>{{5, RegStatus::Failed}}));
  EXPECT_FALSE(found_[2]) << "row 3 was never there";
  EXPECT_EQ(statuses_[2], RegStatus::Ok);
}

}  // namespace
}  // namespace vsflip::test
