// OK through the real dialog: the chosen standard reaches every setting of
// the suite and the driver, the setup files are rewritten with a one-time
// backup, both blank-frame paths point at the standard's blank-frame file,
// and the restart question, answered No, ends the program with all of it
// kept and nothing restarted.

#include <string>

#include "res/resource.h"
#include "tests/cases/suite_keys.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/suite_registry.h"
#include "tests/e2e/switching.h"

namespace vsflip::e2e {
namespace {

using namespace vsflip::test;

class SwitchTest : public SwitchingTest {};

TEST_F(SwitchTest, PalSuiteToNtscAndBackWithTheRestartDeclined) {
  ASSERT_TRUE(m_endSessionWatch.Watching());
  LayOutPalSuite();
  LayOutOriginalSetupFiles();

  const struct {
    const char* name;
    int shownButton;
    int chosenButton;
    bool ntsc;
  } legs[] = {
      {"to NTSC", IDC_RADIO_PAL, IDC_RADIO_NTSC, true},
      // The backups of the first switch are found and left alone.
      {"back to PAL", IDC_RADIO_NTSC, IDC_RADIO_PAL, false},
  };
  for (const auto& leg : legs) {
    SCOPED_TRACE(leg.name);
    const Values values = SwitchedSuite(leg.ntsc);
    const Files files = SwitchedSetupFiles(leg.ntsc);
    // Everything is written before the question is asked...
    const auto checkWritten = [&] {
      EXPECT_EQ(SuiteValues(), values);
      EXPECT_EQ(ReadSetupFiles(), files);
    };
    ASSERT_NO_FATAL_FAILURE(Switch(leg.shownButton, leg.chosenButton, checkWritten));
    // ...and kept after No.
    EXPECT_EQ(SuiteValues(), values);
    EXPECT_EQ(ReadSetupFiles(), files);
  }
}

// ---------------------------------------------------------------- code page 932

// Runs only in the process started under code page 932 (see CMakeLists.txt);
// the ordinary run leaves it out.
class CodePage932Switch : public SwitchingTest {};

// 表 (U+8868) is 0x95 0x5C in code page 932: its second byte is a backslash
// that is no separator. Both paths are written and read back here under 932,
// so the bytes compared are the ones the program itself reads and writes.
TEST_F(CodePage932Switch, BlankFramePathsKeepAFolderEndingInATrailByteBackslash) {
  ASSERT_EQ(GetACP(), 932u) << "this case must run under code page 932";
  PutText(kCommon, "VideoMode", "PAL");
  PutText(kQuesso2, "BlankFrameFile", "C:\\DV\\\x95\\\\blank.rdv.pal");  // C:\DV\表\blank.rdv.pal
  PutText(kQuesso1, "BlankFrameFile", "C:\\DV\\\x95\\");                 // C:\DV\表: the file is 表

  ASSERT_NO_FATAL_FAILURE(Switch(IDC_RADIO_PAL, IDC_RADIO_NTSC));

  EXPECT_EQ(ReadValues({kQuesso2}), (Values{{Setting(kQuesso2, "BlankFrameFile"),
                                             TextValue("C:\\DV\\\x95\\\\blank.rdv.ntsc")}}));
  EXPECT_EQ(ReadValues({kQuesso1}), (Values{{Setting(kQuesso1, "BlankFrameFile"), TextValue("C:\\DV\\blank.rdv.ntsc")},
                                            {Setting(kQuesso1, "VideoMode"), TextValue("NTSC")}}));
}

// ------------------------------------------------ paths beyond the code page

// Runs in the ordinary run (code page 1252) and again under code page 932
// (see CMakeLists.txt). Code page 1252 has no Cyrillic letters and 932 no é
// (it would turn it into a look-alike e): in each run one of the two paths
// reads with characters lost through the program's ANSI calls, and the other
// is carried by the code page's own bytes. Both must come back whole.
class WideBlankFrameSwitch : public SwitchingTest {};

TEST_F(WideBlankFrameSwitch, PathsTheCodePageCannotCarryAreWrittenBackWhole) {
  const UINT codePage = GetACP();
  ASSERT_TRUE(codePage == 1252 || codePage == 932) << "code page " << codePage;
  PutText(kCommon, "VideoMode", "PAL");
  PutUtf16Text(kQuesso2, "BlankFrameFile", L"D:\\Видео\\Кадры\\blank.rdv.pal");
  PutUtf16Text(kQuesso1, "BlankFrameFile", L"E:\\Vidéo\\custom.rdv");

  ASSERT_NO_FATAL_FAILURE(Switch(IDC_RADIO_PAL, IDC_RADIO_NTSC));

  EXPECT_EQ(ReadUtf16Value(kQuesso2, "BlankFrameFile"), Utf16TextValue(L"D:\\Видео\\Кадры\\blank.rdv.ntsc"));
  EXPECT_EQ(ReadUtf16Value(kQuesso1, "BlankFrameFile"), Utf16TextValue(L"E:\\Vidéo\\blank.rdv.ntsc"));
  EXPECT_EQ(ReadUtf16Value(kQuesso1, "VideoMode"), Utf16TextValue(L"NTSC"));
}

}  // namespace
}  // namespace vsflip::e2e
