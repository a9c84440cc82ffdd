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
    m_registry.PutValue(kDvcr, "VidFormat", RegValue::Text("PAL"));
    m_registry.PutValue(kCommon, "VideoMode", RegValue::Text("PAL"));
    m_registry.PutValue(kQuesso1, "BlankFrameFile", RegValue::Text("C:\\F\\blank.rdv.pal"));
    m_registry.PutValue(kTirrow, "VideoMode", RegValue::Text("PAL"));
    m_record = DetectSettings(m_registry, m_codePage);
    m_record.m_bNtsc = 1;
  }

  // Every found row, as a switch writes them.
  void Apply() {
    for (std::size_t row = 0; row < kSettingsMap.size(); ++row) {
      m_found[row] = m_record.*kSettingsMap[row].found;
      m_statuses[row] = m_found[row] ? WriteSetting(m_registry, m_record, row, m_codePage) : RegStatus::Ok;
      EXPECT_EQ(m_registry.OpenKeyCount(), 0) << "every key is closed again";
    }
  }

  /// The settings whose write failed, by row number, with their status.
  std::map<int, RegStatus> Failed() const {
    std::map<int, RegStatus> failed;
    for (std::size_t i = 0; i < m_statuses.size(); ++i) {
      if (m_statuses[i] != RegStatus::Ok) failed[kSettingsMap[i].number] = m_statuses[i];
    }
    return failed;
  }

  std::string Text(const char* keyPath, const char* valueName) {
    auto value = m_registry.GetValue(keyPath, valueName);
    return std::string(value.data.begin(), value.data.end());
  }

  MemoryRegistry m_registry;
  SettingsRecord m_record;
  SingleByteCodePage m_codePage;
  std::array<bool, 9> m_found{};
  std::array<RegStatus, 9> m_statuses{};
};

TEST_F(WriteSettingsFaults, FailedModeWriteSkipsTheBlankFramePath) {
  m_registry.FailSet(kQuesso1, "VideoMode", RegStatus::AccessDenied);
  Apply();
  EXPECT_EQ(Text(kQuesso1, "BlankFrameFile"), std::string("C:\\F\\blank.rdv.pal", 19));
  EXPECT_EQ(Text(kTirrow, "VideoMode"), std::string("NTSC", 5)) << "later settings still written";
  EXPECT_EQ(Failed(), (std::map<int, RegStatus>{{5, RegStatus::AccessDenied}}));
}

TEST_F(WriteSettingsFaults, KeyThatCannotBeOpenedSkipsOnlyItsSetting) {
  m_registry.FailCreate(kCommon, RegStatus::AccessDenied);
  Apply();
  EXPECT_EQ(Text(kCommon, "VideoMode"), std::string("PAL", 4));
  EXPECT_EQ(Text(kDvcr, "VidFormat"), std::string("NTSC", 5));
  EXPECT_EQ(Text(kQuesso1, "BlankFrameFile"), std::string("C:\\F\\blank.rdv.ntsc", 20));
  EXPECT_EQ(Failed(), (std::map<int, RegStatus>{{2, RegStatus::AccessDenied}}));
}

TEST_F(WriteSettingsFaults, FailedValueWriteIsReported) {
  m_registry.FailSet(kQuesso1, "BlankFrameFile", RegStatus::Failed);
  Apply();
  EXPECT_EQ(Failed(), (std::map<int, RegStatus>{{5, RegStatus::Failed}}));
  EXPECT_FALSE(m_found[2]) << "row 3 was never there";
  EXPECT_EQ(m_statuses[2], RegStatus::Ok);
}

}  // namespace
}  // namespace vsflip::test
