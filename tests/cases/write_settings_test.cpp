// Writing the chosen standard into the settings found: one table of
// situations, run on the in-memory registry and on the real one under Wine.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/detect_settings.h"
#include "settings/settings_map.h"
#include "settings/write_settings.h"
#include "tests/cases/registry_lab.h"
#include "tests/cases/suite_layout.h"

namespace vsflip::test {
namespace {

using Stored = SuiteSetting;

struct Situation {
  const char* name;
  std::vector<Stored> atDetection;  // the registry when the dialog opens
  bool chooseNtsc;
  std::function<void(RegistryLab&)> beforeOk;  // changes between detection and OK
  std::vector<Stored> expected;                // values that must hold afterwards
  std::vector<Stored> absent;                  // values (or keys, valueName nullptr) that must not exist
};

std::vector<Stored> Disagreeing() {
  // A suite set to PAL whose components and driver disagree with it.
  auto suite = SuiteLayout("PAL");
  suite[0].value = RegValue::Raw(RegType::Binary, "NT");
  suite[5].value = RegValue::Number(0);
  suite[6].value = RegValue::Text("NTSC");
  return suite;
}

std::vector<Stored> CyrillicPaths() {
  return {{kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"D:\\Видео\\Frames\\custom.rdv")},
          {kQuesso1, "BlankFrameFile", RegValue::Utf16Text(u"E:\\Кадры\\кадр.rdv")}};
}

const std::vector<Situation>& Situations() {
  static const std::vector<Situation> situations = {
      {"PalToNtsc", SuiteLayout("PAL"), true, nullptr, SwitchedSuiteLayout(true), {}},
      {"NtscBackToPal", SwitchedSuiteLayout(true), false, nullptr, SwitchedSuiteLayout(false), {}},
      // An unchanged standard still writes every found setting.
      {"UnchangedStandardBringsEveryComponentInLine", Disagreeing(), false, nullptr, SwitchedSuiteLayout(false), {}},
      {"SettingNotFoundIsNeverWrittenEvenIfItsKeyAppears",
       {{kCommon, "VideoMode", RegValue::Text("PAL")}},
       true,
       [](RegistryLab& lab) {
         lab.Put(kTirrow, "VideoMode", RegValue::Text("PAL"));
         lab.CreateKey(kBramel2);
       },
       {{kCommon, "VideoMode", RegValue::Text("NTSC")}, {kTirrow, "VideoMode", RegValue::Text("PAL")}},
       {{kBramel2, "PictureFormat", {}}, {kDvcr, nullptr, {}}, {kQuesso1, nullptr, {}}}},
      {"KeyDeletedBeforeOkIsCreatedAgain",
       {{kCommon, "VideoMode", RegValue::Text("NTSC")}, {kPellam, "VideoMode", RegValue::Text("NTSC")}},
       false,
       [](RegistryLab& lab) { lab.DeleteKey(kPellam); },
       {{kCommon, "VideoMode", RegValue::Text("PAL")}, {kPellam, "VideoMode", RegValue::Text("PAL")}},
       {}},
      {"OnlyKorrin",
       {{kKorrin, "VideoMode", RegValue::Text("PAL")}},
       true,
       nullptr,
       {{kKorrin, "VideoMode", RegValue::Text("NTSC")}},
       {{kCommon, nullptr, {}}, {kTirrow, nullptr, {}}, {kPellam, nullptr, {}}, {kDvcr, nullptr, {}}}},
      // The older suite's motion component also gets the mode text, which
      // detection never reads there.
      {"OlderMotionComponentGetsModeAndPath",
       {{kQuesso1, "BlankFrameFile", RegValue::Text("blank.rdv.ntsc")}},
       false,
       nullptr,
       {{kQuesso1, "VideoMode", RegValue::Text("PAL")}, {kQuesso1, "BlankFrameFile", RegValue::Text("blank.rdv.pal")}},
       {{kQuesso2, nullptr, {}}}},
      {"EmptyBlankFramePathBecomesTheBareName",
       {{kQuesso2, "BlankFrameFile", RegValue::Text("")}},
       true,
       nullptr,
       {{kQuesso2, "BlankFrameFile", RegValue::Text("blank.rdv.ntsc")}},
       {}},
      {"NothingFoundWritesNothing", {}, true, nullptr, {}, {{kDvcr, nullptr, {}}, {kCommon, nullptr, {}}}},
      // Paths the ANSI code page (1252 here) cannot carry are written back
      // whole in UTF-16, never as the '?' their ANSI read gives.
      {"CyrillicPathsToNtscWrittenBackWhole", CyrillicPaths(), true, nullptr,
       {{kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"D:\\Видео\\Frames\\blank.rdv.ntsc")},
        {kQuesso1, "VideoMode", RegValue::Text("NTSC")},
        {kQuesso1, "BlankFrameFile", RegValue::Utf16Text(u"E:\\Кадры\\blank.rdv.ntsc")}},
       {}},
      {"CyrillicPathsToPalWrittenBackWhole", CyrillicPaths(), false, nullptr,
       {{kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"D:\\Видео\\Frames\\blank.rdv.pal")},
        {kQuesso1, "VideoMode", RegValue::Text("PAL")},
        {kQuesso1, "BlankFrameFile", RegValue::Utf16Text(u"E:\\Кадры\\blank.rdv.pal")}},
       {}},
      // As any text of another type, an expandable one is written back as a plain text.
      {"ExpandableCyrillicPathWrittenBackAsPlainText",
       {{kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"%SystemDrive%\\Видео\\custom.rdv", RegType::ExpandSz)}},
       false,
       nullptr,
       {{kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"%SystemDrive%\\Видео\\blank.rdv.pal")}},
       {}},
      // A path the code page carries, however it was stored, keeps its bytes.
      {"AccentedPathsKeepTheirBytes",
       {{kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"D:\\Vidéo\\custom.rdv")},
        {kQuesso1, "BlankFrameFile", RegValue::Text("E:\\Caf\xe9\\blank.rdv.pal")}},
       true,
       nullptr,
       {{kQuesso2, "BlankFrameFile", RegValue::Text("D:\\Vid\xe9o\\blank.rdv.ntsc")},
        {kQuesso1, "BlankFrameFile", RegValue::Text("E:\\Caf\xe9\\blank.rdv.ntsc")}},
       {}},
  };
  return situations;
}

using WriteSettingsTest = RegistryLabTest<Situation>;

TEST_P(WriteSettingsTest, WritesWhatWasFound) {
  const Situation& situation = GetParam();
  for (const Stored& stored : situation.atDetection) m_lab->Put(stored.keyPath, stored.valueName, stored.value);
  SettingsRecord record = DetectSettings(m_lab->Port(), m_lab->AnsiCodePage());
  record.m_bNtsc = situation.chooseNtsc ? 1 : 0;
  if (situation.beforeOk) situation.beforeOk(*m_lab);

  const SettingsRecord found = record;
  for (std::size_t row = 0; row < kSettingsMap.size(); ++row) {
    if (record.*kSettingsMap[row].found) WriteSetting(m_lab->Port(), record, row, m_lab->AnsiCodePage());
  }

  EXPECT_EQ(record.m_strBlankFrame2, found.m_strBlankFrame2) << "the record is left as it was";
  EXPECT_EQ(record.m_strBlankFrame1, found.m_strBlankFrame1) << "the record is left as it was";
  for (const Stored& stored : situation.expected) {
    bool exists = false;
    RegValue actual = stored.value.utf16 ? m_lab->GetUtf16(stored.keyPath, stored.valueName, exists)
                                         : m_lab->Get(stored.keyPath, stored.valueName, exists);
    EXPECT_TRUE(exists) << stored.keyPath << " " << stored.valueName;
    EXPECT_EQ(actual.type, stored.value.type) << stored.keyPath << " " << stored.valueName;
    EXPECT_EQ(std::string(actual.data.begin(), actual.data.end()),
              std::string(stored.value.data.begin(), stored.value.data.end()))
        << stored.keyPath << " " << stored.valueName;
  }
  for (const Stored& stored : situation.absent) {
    bool exists = false;
    if (stored.valueName) {
      m_lab->Get(stored.keyPath, stored.valueName, exists);
    } else {
      exists = m_lab->KeyExists(stored.keyPath);
    }
    EXPECT_FALSE(exists) << stored.keyPath << " " << (stored.valueName ? stored.valueName : "(key)");
  }
}

INSTANTIATE_TEST_SUITE_P(Registry, WriteSettingsTest, ::testing::ValuesIn(Situations()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vsflip::test
