// Detection of the nine settings, one table of registry situations. The same
// table runs on the in-memory registry and on the real one under Wine.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "settings/detect_settings.h"
#include "settings/settings_map.h"
#include "tests/cases/registry_lab.h"
#include "tests/cases/suite_layout.h"

namespace vsflip::test {
namespace {

using Put = SuiteSetting;  // valueName nullptr: the key alone

// One line of the table: what to put in the registry, and how the detected record should then
// differ from an empty one. An `expect` that does nothing states that no setting is found.
struct Situation {
  const char* name;
  std::vector<Put> registry;
  std::function<void(SettingsRecord&)> expect;  // changes from a record where nothing was found
};

// The expectations take NTSC as the starting standard: situations that detect PAL set m_bNtsc to
// 0, and none sets it to 1.
SettingsRecord NothingFound() { return SettingsRecord{}; }

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// The limits follow from sizes in bytes, the closing zero included. For a number row, the text
// "PAL" takes 3 + 1 = 4 bytes and fits, while "NTSC" takes 5 and the setting counts as not found.
// For VideoMode, "PAL" and 253 blanks take 257 bytes, one more than the 256-byte buffer holds.
const std::vector<Situation>& Situations() {
  // Built once, on the first call, and returned by reference, so it is ready whenever the
  // instantiation at the end asks for it.
  static const std::vector<Situation> situations = {
      {"NoKeyAtAll", {}, [](SettingsRecord&) {}},
      {"WholeSuiteOnPal", SuiteLayout("PAL"),
       [](SettingsRecord& r) {
         // The standard comes from the VideoMode under kCommon. OnlyPellam, further down, holds
         // "PAL" under another key and leaves m_bNtsc as it was.
         r.m_bNtsc = 0;
         r.m_bHasVidFormat = r.m_bHasVideoMode = r.m_bHasBlankFrame2 = r.m_bHasPictureFormat2 = 1;
         r.m_bHasBlankFrame1 = r.m_bHasPictureFormat1 = 1;
         r.m_bHasTirrowMode = r.m_bHasPellamMode = r.m_bHasKorrinMode = 1;
         r.m_strBlankFrame2 = "C:\\Program Files\\Orvane\\Telvio\\Frames\\blank.rdv.pal";
         // The same custom path is expected on PAL and on NTSC: detection reports the stored path
         // and does not derive one from the standard.
         r.m_strBlankFrame1 = "D:\\Old Suite\\custom.rdv";
       }},
      {"WholeSuiteOnNtsc", SuiteLayout("NTSC"),
       [](SettingsRecord& r) {
         r.m_bHasVidFormat = r.m_bHasVideoMode = r.m_bHasBlankFrame2 = r.m_bHasPictureFormat2 = 1;
         r.m_bHasBlankFrame1 = r.m_bHasPictureFormat1 = 1;
         r.m_bHasTirrowMode = r.m_bHasPellamMode = r.m_bHasKorrinMode = 1;
         r.m_strBlankFrame2 = "C:\\Program Files\\Orvane\\Telvio\\Frames\\blank.rdv.ntsc";
         r.m_strBlankFrame1 = "D:\\Old Suite\\custom.rdv";
       }},
      // Only the exact text "PAL" selects PAL.
      {"CommonLowerCasePal", {{kCommon, "VideoMode", RegValue::Text("pal")}},
       [](SettingsRecord& r) { r.m_bHasVideoMode = 1; }},
      {"CommonPalAndBlank", {{kCommon, "VideoMode", RegValue::Text("PAL ")}},
       [](SettingsRecord& r) { r.m_bHasVideoMode = 1; }},
      {"CommonEmpty", {{kCommon, "VideoMode", RegValue::Text("")}}, [](SettingsRecord& r) { r.m_bHasVideoMode = 1; }},
      {"CommonPalThenZeroThenMore", {{kCommon, "VideoMode", RegValue::Raw(RegType::Sz, std::string("PAL\0NTSC\0", 9))}},
       [](SettingsRecord& r) { r.m_bNtsc = 0, r.m_bHasVideoMode = 1; }},
      // The type is never tested: raw bytes without a terminator end where the data ends.
      {"CommonBinaryPalWithoutZero", {{kCommon, "VideoMode", RegValue::Raw(RegType::Binary, "PAL")}},
       [](SettingsRecord& r) { r.m_bNtsc = 0, r.m_bHasVideoMode = 1; }},
      {"CommonBinaryPalPrefix", {{kCommon, "VideoMode", RegValue::Raw(RegType::Binary, "PALX")}},
       [](SettingsRecord& r) { r.m_bHasVideoMode = 1; }},
      {"CommonNumber", {{kCommon, "VideoMode", RegValue::Number(1)}}, [](SettingsRecord& r) { r.m_bHasVideoMode = 1; }},
      {"CommonKeyWithoutValue", {{kCommon, nullptr, {}}}, [](SettingsRecord&) {}},
      {"CommonValueNameInOtherCase", {{kCommon, "VIDEOMODE", RegValue::Text("PAL")}},
       [](SettingsRecord& r) { r.m_bNtsc = 0, r.m_bHasVideoMode = 1; }},
      {"CommonTooLong", {{kCommon, "VideoMode", RegValue::Text("PAL" + Repeat(' ', 253))}}, [](SettingsRecord&) {}},
      {"BlankFrameWithoutCommon", {{kQuesso2, "BlankFrameFile", RegValue::Text("C:\\F\\blank.rdv.pal")}},
       [](SettingsRecord& r) {
         // The path ends in ".pal", yet m_bNtsc stays untouched: a blank-frame file name does not
         // select the standard.
         r.m_bHasBlankFrame2 = 1;
         r.m_strBlankFrame2 = "C:\\F\\blank.rdv.pal";
       }},
      // 255 characters and the zero fill the 256-byte buffer exactly; one more does not fit.
      {"BlankFrameOf255Characters", {{kQuesso1, "BlankFrameFile", RegValue::Text("C:\\" + Repeat('f', 252))}},
       [](SettingsRecord& r) {
         r.m_bHasBlankFrame1 = 1;
         // "C:\" is 3 characters, and 3 + 252 = 255. The next situation has one letter more, so it
         // needs 257 bytes with its zero and is not found.
         r.m_strBlankFrame1 = "C:\\" + Repeat('f', 252);
       }},
      {"BlankFrameOf256Characters", {{kQuesso1, "BlankFrameFile", RegValue::Text("C:\\" + Repeat('f', 253))}},
       [](SettingsRecord&) {}},
      {"BlankFrameOf256BytesWithoutZero", {{kQuesso2, "BlankFrameFile", RegValue::Raw(RegType::Binary, Repeat('b', 256))}},
       [](SettingsRecord& r) {
         r.m_bHasBlankFrame2 = 1;
         // All 256 bytes are data and none is a zero, so the reader must take the length from the
         // data; looking for a terminator would run past the buffer.
         r.m_strBlankFrame2 = Repeat('b', 256);
       }},
      {"OnlyPellam", {{kPellam, "VideoMode", RegValue::Text("PAL")}}, [](SettingsRecord& r) { r.m_bHasPellamMode = 1; }},
      {"OnlyTirrowAndKorrin",
       {{kTirrow, "VideoMode", RegValue::Text("NTSC")}, {kKorrin, "VideoMode", RegValue::Text("x")}},
       [](SettingsRecord& r) { r.m_bHasTirrowMode = r.m_bHasKorrinMode = 1; }},
      {"DriverSettingWithAnyContent", {{kDvcr, "VidFormat", RegValue::Raw(RegType::Binary, std::string("\xff\0\x01", 3))}},
       [](SettingsRecord& r) { r.m_bHasVidFormat = 1; }},
      // Number rows read four bytes at most, whatever the type.
      {"PictureFormatAsNumber", {{kBramel2, "PictureFormat", RegValue::Number(7)}},
       [](SettingsRecord& r) { r.m_bHasPictureFormat2 = 1; }},
      {"PictureFormatAsShortText", {{kBramel2, "PictureFormat", RegValue::Text("PAL")}},
       [](SettingsRecord& r) { r.m_bHasPictureFormat2 = 1; }},
      {"PictureFormatAsLongText", {{kBramel2, "PictureFormat", RegValue::Text("NTSC")}}, [](SettingsRecord&) {}},
      {"PictureFormatAsEightBytes", {{kBramel1, "PictureFormat", RegValue::Raw(RegType::Qword, std::string(8, '\0'))}},
       [](SettingsRecord&) {}},
      {"PictureFormatEmpty", {{kBramel1, "PictureFormat", RegValue::Raw(RegType::Binary, "")}},
       [](SettingsRecord& r) { r.m_bHasPictureFormat1 = 1; }},
      {"ValueUnderOtherName", {{kTirrow, "VideoStandard", RegValue::Text("PAL")}}, [](SettingsRecord&) {}},
      // Paths the ANSI code page (1252 here) cannot carry: found by their
      // ANSI read as ever, where each Cyrillic letter becomes '?', and kept
      // whole in UTF-16 beside it.
      {"CyrillicPathsKeptInUtf16",
       {{kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"D:\\Видео\\Frames\\custom.rdv")},
        {kQuesso1, "BlankFrameFile", RegValue::Utf16Text(u"%SystemDrive%\\Кадры\\кадр.rdv", RegType::ExpandSz)}},
       [](SettingsRecord& r) {
         r.m_bHasBlankFrame2 = r.m_bHasBlankFrame1 = 1;
         // One '?' stands for each Cyrillic letter: five for the folder here, and five and four in
         // the other path.
         r.m_strBlankFrame2 = "D:\\?????\\Frames\\custom.rdv";
         r.m_blankFrame2Utf16 = u"D:\\Видео\\Frames\\custom.rdv";
         // %SystemDrive% stays as it is written, since detection does not expand the variables of
         // an ExpandSz value.
         r.m_strBlankFrame1 = "%SystemDrive%\\?????\\????.rdv";
         r.m_blankFrame1Utf16 = u"%SystemDrive%\\Кадры\\кадр.rdv";
       }},
      {"AccentedPathTheCodePageCarriesIsKeptInItsBytesOnly",
       {{kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"D:\\Vidéo\\custom.rdv")}},
       [](SettingsRecord& r) {
         // The UTF-16 field is left empty on purpose, and the comparison below checks that. In
         // code page 1252 the accented letter is the single byte 0xE9; the 'o' after it is no hex
         // digit, so the escape ends there.
         r.m_bHasBlankFrame2 = 1;
         r.m_strBlankFrame2 = "D:\\Vid\xe9o\\custom.rdv";
       }},
      // Not a text type: no UTF-16 form, its bytes read up to the first zero.
      {"Utf16PathStoredAsBinaryIsReadByItsBytes",
       {{kQuesso1, "BlankFrameFile", RegValue{RegType::Binary, RegValue::Utf16Text(u"D:\\Кадры").data}}},
       [](SettingsRecord& r) {
         r.m_bHasBlankFrame1 = 1;
         // In UTF-16 little-endian "D" is the bytes 0x44 0x00, so reading bytes up to the first
         // zero leaves one letter.
         r.m_strBlankFrame1 = "D";
       }},
      // The ANSI read decides "found": 255 letters and the zero fit its 256 bytes.
      {"CyrillicPathOf255Characters",
       {{kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"C:\\" + std::u16string(252, u'ж'))}},
       [](SettingsRecord& r) {
         r.m_bHasBlankFrame2 = 1;
         // 3 + 252 characters become 255 ANSI bytes, and the zero makes 256. The same text takes
         // 512 bytes in UTF-16 with its terminator, so the 256-byte limit must not be applied to
         // that form.
         r.m_strBlankFrame2 = "C:\\" + Repeat('?', 252);
         r.m_blankFrame2Utf16 = u"C:\\" + std::u16string(252, u'ж');
       }},
      {"CyrillicPathOf256Characters",
       {{kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"C:\\" + std::u16string(253, u'ж'))}},
       [](SettingsRecord&) {}},
  };
  return situations;
}

using DetectSettingsTest = RegistryLabTest<Situation>;

// Lays out the registry through the lab, then runs detection on the lab's port, so the same steps
// serve the in-memory and the real registry.
TEST_P(DetectSettingsTest, FillsTheRecord) {
  const Situation& situation = GetParam();
  for (const Put& put : situation.registry) {
    // A null name asks for the key without a value, which shows that a key alone does not make a
    // setting found.
    if (put.valueName) {
      m_lab->Put(put.keyPath, put.valueName, put.value);
    } else {
      m_lab->CreateKey(put.keyPath);
    }
  }
  // Starting from the empty record means that a flag or path the situation does not mention is
  // expected to be unset, so a false find fails too.
  SettingsRecord expected = NothingFound();
  situation.expect(expected);

  SettingsRecord actual = DetectSettings(m_lab->Port(), m_lab->AnsiCodePage());

  // The fields are compared one by one, so a new field in the record goes unchecked until it gets
  // a line here.
  EXPECT_EQ(actual.m_bNtsc, expected.m_bNtsc);
  EXPECT_EQ(actual.m_strBlankFrame2, expected.m_strBlankFrame2);
  EXPECT_EQ(actual.m_strBlankFrame1, expected.m_strBlankFrame1);
  EXPECT_EQ(actual.m_blankFrame2Utf16, expected.m_blankFrame2Utf16);
  EXPECT_EQ(actual.m_blankFrame1Utf16, expected.m_blankFrame1Utf16);
  // `found` is a pointer to a member of the record, so the loop covers the flag of each row in the
  // map without naming it.
  for (const SettingRow& row : kSettingsMap) {
    EXPECT_EQ(actual.*row.found, expected.*row.found) << "found flag of row " << row.number;
  }
}

// GoogleTest takes the situation's name as part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Registry, DetectSettingsTest, ::testing::ValuesIn(Situations()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vsflip::test
