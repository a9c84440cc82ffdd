// OK through the real dialog: the chosen standard reaches every setting of
// the suite and the driver, the setup files are rewritten with a one-time
// backup, both blank-frame paths point at the standard's blank-frame file,
// and the restart question, answered No, ends the program with all of it
// kept and nothing restarted.

#include <functional>
#include <map>
#include <string>

#include "res/resource.h"
#include "tests/cases/suite_keys.h"
#include "tests/e2e/end_session_watch.h"
#include "tests/e2e/registry_snapshot.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/suite_registry.h"
#include "tests/e2e/tool_test.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/window_search.h"

namespace vsflip::e2e {
namespace {

using namespace vsflip::test;

using Values = std::map<std::string, StoredValue>;
using Files = std::map<std::string, std::string>;

std::string Setting(const char* keyPath, const char* valueName) { return std::string(keyPath) + "\\" + valueName; }

class SwitchTest : public ToolTest {
 protected:
  /// One run: the dialog opens with `shownButton` checked, `chosenButton` is
  /// clicked, then OK. The restart question is checked, `whileAsked` runs
  /// while it is open, and it is answered No.
  void Switch(int shownButton, int chosenButton, const std::function<void()>& whileAsked) {
    auto run = Start();
    HWND dialog = OpenDialog(*run);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(uidriver::IsChecked(dialog, shownButton), std::optional<bool>(true));
    ASSERT_TRUE(uidriver::Click(dialog, chosenButton));
    ASSERT_TRUE(uidriver::Click(dialog, IDOK));

    HWND question = WaitForMessageBox(*run);
    ASSERT_NE(question, nullptr);
    uidriver::MessageBoxContent content = uidriver::ReadMessageBox(question).value_or(uidriver::MessageBoxContent{});
    EXPECT_EQ(content.text, texts_.Text(IDS_RESTART_QUESTION));
    EXPECT_EQ(content.buttons, (std::vector<int>{IDYES, IDNO}));
    // The dialog has ended before the question, and owns it.
    EXPECT_EQ(GetWindow(question, GW_OWNER), dialog);
    EXPECT_FALSE(IsWindowVisible(dialog));
    whileAsked();

    ASSERT_TRUE(uidriver::AnswerMessageBox(question, uidriver::Answer::No));
    ASSERT_TRUE(uidriver::WaitForWindowGone(question, kBound));
    Ending ending = WaitForEnd(*run);
    ASSERT_TRUE(ending.exitCode.has_value()) << "still running after No";
    EXPECT_EQ(*ending.exitCode, 0u);
    EXPECT_FALSE(ending.anyWindowShown) << "a window after No";
    EXPECT_EQ(endSessionWatch_.SettledRequests(kBound), 0) << "a restart was requested";
  }

  EndSessionWatch endSessionWatch_;
};

// ---------------------------------------------------------------- a whole suite

// A suite set to PAL with every setting present. Row 5's path names a file
// of its own, which the switch replaces by the standard's.
void LayOutPalSuite() {
  PutText(kDvcr, "VidFormat", "PAL");
  PutText(kCommon, "VideoMode", "PAL");
  PutText(kQuesso2, "BlankFrameFile", "C:\\Program Files\\Orvane\\Telvio\\Frames\\blank.rdv.pal");
  PutNumber(kBramel2, "PictureFormat", 1);
  PutText(kQuesso1, "BlankFrameFile", "D:\\Old Suite\\custom.rdv");
  PutNumber(kBramel1, "PictureFormat", 1);
  PutText(kTirrow, "VideoMode", "PAL");
  PutText(kPellam, "VideoMode", "PAL");
  PutText(kKorrin, "VideoMode", "PAL");
}

// Every value of the suite and the driver after a switch of that suite:
// each setting in its own type, and VideoMode beside row 5's path.
Values SwitchedSuite(bool ntsc) {
  const std::string mode = ntsc ? "NTSC" : "PAL";
  const DWORD pictureFormat = ntsc ? 0 : 1;
  const std::string blankFrame = ntsc ? "blank.rdv.ntsc" : "blank.rdv.pal";
  return {
      {Setting(kDvcr, "VidFormat"), TextValue(mode)},
      {Setting(kCommon, "VideoMode"), TextValue(mode)},
      {Setting(kQuesso2, "BlankFrameFile"), TextValue("C:\\Program Files\\Orvane\\Telvio\\Frames\\" + blankFrame)},
      {Setting(kBramel2, "PictureFormat"), NumberValue(pictureFormat)},
      {Setting(kQuesso1, "BlankFrameFile"), TextValue("D:\\Old Suite\\" + blankFrame)},
      {Setting(kQuesso1, "VideoMode"), TextValue(mode)},
      {Setting(kBramel1, "PictureFormat"), NumberValue(pictureFormat)},
      {Setting(kTirrow, "VideoMode"), TextValue(mode)},
      {Setting(kPellam, "VideoMode"), TextValue(mode)},
      {Setting(kKorrin, "VideoMode"), TextValue(mode)},
  };
}

Values SuiteValues() { return ReadValues({kDriverRoot, kSuiteRoot}); }

// Each setup file is told apart by its first line, so a mix-up between them
// shows. One line ends in a lone LF, the last has no line end, and the
// look-alikes of the tokens on it stay as they are.
std::string OriginalSetupText(std::size_t number) {
  return "; setup file " + std::to_string(number) + "\n" +
         "[OrvaneDVCR.AddReg]\r\n"
         "HKR,,VideoStandard,,\"PAL\"\r\n"
         "HKR,,Fallback,,\"NTSC\"\n"
         "HKR,,Modes,,\"PAL\",\"pal\",PAL,\"PALM\"";
}

std::string RewrittenSetupText(std::size_t number, const std::string& token) {
  return "; setup file " + std::to_string(number) + "\r\n" +
         "[OrvaneDVCR.AddReg]\r\n"
         "HKR,,VideoStandard,," + token + "\r\n"
         "HKR,,Fallback,," + token + "\r\n"
         "HKR,,Modes,," + token + ",\"pal\",PAL,\"PALM\"";
}

void LayOutOriginalSetupFiles() {
  const std::vector<std::string> paths = SetupFilePaths();
  for (std::size_t i = 0; i < paths.size(); ++i) WriteSetupFile(paths[i], OriginalSetupText(i + 1));
}

// The setup files and everything beside them after a switch: each rewritten,
// its backup still the original, no temporary file left.
Files SwitchedSetupFiles(bool ntsc) {
  Files files;
  const std::vector<std::string> paths = SetupFilePaths();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    files[paths[i]] = RewrittenSetupText(i + 1, ntsc ? "\"NTSC\"" : "\"PAL\"");
    files[paths[i] + ".VSTGL-BK"] = OriginalSetupText(i + 1);
  }
  return files;
}

TEST_F(SwitchTest, PalSuiteToNtscAndBackWithTheRestartDeclined) {
  ASSERT_TRUE(endSessionWatch_.Watching());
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
class CodePage932Switch : public SwitchTest {};

// 表 (U+8868) is 0x95 0x5C in code page 932: its second byte is a backslash
// that is no separator. Both paths are written and read back here under 932,
// so the bytes compared are the ones the program itself reads and writes.
TEST_F(CodePage932Switch, BlankFramePathsKeepAFolderEndingInATrailByteBackslash) {
  ASSERT_EQ(GetACP(), 932u) << "this case must run under code page 932";
  PutText(kCommon, "VideoMode", "PAL");
  PutText(kQuesso2, "BlankFrameFile", "C:\\DV\\\x95\\\\blank.rdv.pal");  // C:\DV\表\blank.rdv.pal
  PutText(kQuesso1, "BlankFrameFile", "C:\\DV\\\x95\\");                 // C:\DV\表: the file is 表

  const auto nothingMore = [] {};
  ASSERT_NO_FATAL_FAILURE(Switch(IDC_RADIO_PAL, IDC_RADIO_NTSC, nothingMore));

  EXPECT_EQ(ReadValues({kQuesso2}), (Values{{Setting(kQuesso2, "BlankFrameFile"),
                                             TextValue("C:\\DV\\\x95\\\\blank.rdv.ntsc")}}));
  EXPECT_EQ(ReadValues({kQuesso1}), (Values{{Setting(kQuesso1, "BlankFrameFile"), TextValue("C:\\DV\\blank.rdv.ntsc")},
                                            {Setting(kQuesso1, "VideoMode"), TextValue("NTSC")}}));
}

}  // namespace
}  // namespace vsflip::e2e
