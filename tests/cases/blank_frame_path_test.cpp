// Blank-frame path derivation, in a single-byte code page and in code page 932.

#include <gtest/gtest.h>

#include "settings/write_settings.h"
#include "tests/doubles/stand_in_code_pages.h"

namespace vsflip::test {
namespace {

struct PathCase {
  const char* name;
  std::string path;
  bool ntsc;
  bool shiftJis;
  std::string expected;
};

// 0x95 0x5C is one character in code page 932 (U+8868); its second byte is
// the backslash byte.
const std::string kHyo = "\x95\x5C";

class DeriveBlankFramePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DeriveBlankFramePathTest, KeepsTheDirectoryAndNamesTheStandardsFile) {
  const PathCase& c = GetParam();
  SingleByteCodePage singleByte;
  ShiftJisCodePage shiftJis;
  const CodePage& codePage = c.shiftJis ? static_cast<const CodePage&>(shiftJis) : singleByte;
  EXPECT_EQ(DeriveBlankFramePath(c.path, c.ntsc, codePage), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DeriveBlankFramePathTest,
    ::testing::Values(
        PathCase{"OtherFileNameDroppedWhole", "D:\\Suite\\Frames\\custom.rdv", false, false,
                 "D:\\Suite\\Frames\\blank.rdv.pal"},
        PathCase{"PalToNtsc", "C:\\Telvio\\blank.rdv.pal", true, false, "C:\\Telvio\\blank.rdv.ntsc"},
        PathCase{"SameStandardAgain", "C:\\Telvio\\blank.rdv.ntsc", true, false, "C:\\Telvio\\blank.rdv.ntsc"},
        PathCase{"NoBackslash", "blank.rdv.ntsc", false, false, "blank.rdv.pal"},
        PathCase{"Empty", "", true, false, "blank.rdv.ntsc"},
        PathCase{"DirectoryOnly", "C:\\Frames\\", false, false, "C:\\Frames\\blank.rdv.pal"},
        PathCase{"ForwardSlashIsNoSeparator", "C:/Frames/x.rdv", false, false, "blank.rdv.pal"},
        PathCase{"ShiftJisFileNameEndingInBackslashByte", "C:\\DV\\" + kHyo, false, true, "C:\\DV\\blank.rdv.pal"},
        PathCase{"ShiftJisDirectoryEndingInBackslashByte", "C:\\" + kHyo + "\\custom.rdv", true, true,
                 "C:\\" + kHyo + "\\blank.rdv.ntsc"},
        PathCase{"SameBytesInSingleByteCodePage", "C:\\DV\\" + kHyo, false, false, "C:\\DV\\\x95\\blank.rdv.pal"},
        PathCase{"ShiftJisLeadByteAtTheEnd", "C:\\DV\\a\x95", false, true, "C:\\DV\\blank.rdv.pal"}),
    [](const auto& test) { return std::string(test.param.name); });

// A path the code page cannot carry is derived in UTF-16, where no character
// holds a backslash unit as a part.
TEST(DeriveUtf16BlankFramePath, KeepsTheDirectoryAndNamesTheStandardsFile) {
  const struct {
    std::u16string path;
    bool ntsc;
    std::u16string expected;
  } cases[] = {
      {u"D:\\Видео\\Frames\\кадр.rdv", false, u"D:\\Видео\\Frames\\blank.rdv.pal"},
      {u"C:\\DV\\表", true, u"C:\\DV\\blank.rdv.ntsc"},
      {u"кадр.rdv", true, u"blank.rdv.ntsc"},
  };
  for (const auto& c : cases) EXPECT_EQ(DeriveBlankFramePath(c.path, c.ntsc), c.expected);
}

}  // namespace
}  // namespace vsflip::test
