// What OK switches after reading the settings again under the switch lock.

#include <gtest/gtest.h>

#include "settings/refreshed_settings.h"

namespace vsflip {
namespace {

SettingsRecord Shown() {
  SettingsRecord shown;
  shown.m_bNtsc = true;  // the user's choice
  shown.m_bHasVideoMode = true;
  shown.m_bHasKorrinMode = true;
  shown.m_bHasBlankFrame2 = true;
  shown.m_strBlankFrame2 = "C:\\Frames\\blank.rdv.pal";
  shown.m_bHasBlankFrame1 = true;
  shown.m_strBlankFrame1 = "D:\\Old\\blank.rdv.pal";
  shown.m_wstrBlankFrame1 = u"D:\\Старый\\blank.rdv.pal";
  return shown;
}

TEST(RefreshedSettings, KeepsTheChoiceAndWhatWasFoundAndTakesWhatIsThereNow) {
  SettingsRecord now;
  now.m_bNtsc = false;  // another switch made it PAL meanwhile
  now.m_bHasVideoMode = true;
  now.m_bHasVidFormat = true;  // made by the other switch
  now.m_bHasBlankFrame2 = true;
  now.m_strBlankFrame2 = "E:\\Moved\\blank.rdv.pal";
  // Korrin's key and the first blank frame are gone now.

  const SettingsRecord record = RefreshedSettings(Shown(), now);
  EXPECT_TRUE(record.m_bNtsc);
  EXPECT_TRUE(record.m_bHasVideoMode);
  EXPECT_TRUE(record.m_bHasVidFormat);
  EXPECT_TRUE(record.m_bHasKorrinMode) << "a setting found when the dialog opened is written again";
  EXPECT_FALSE(record.m_bHasPellamMode);
  EXPECT_EQ(record.m_strBlankFrame2, "E:\\Moved\\blank.rdv.pal");
  EXPECT_TRUE(record.m_wstrBlankFrame2.empty());
  EXPECT_TRUE(record.m_bHasBlankFrame1);
  EXPECT_EQ(record.m_strBlankFrame1, "D:\\Old\\blank.rdv.pal");
  EXPECT_EQ(record.m_wstrBlankFrame1, u"D:\\Старый\\blank.rdv.pal");
}

}  // namespace
}  // namespace vsflip
