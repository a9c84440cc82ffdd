/*
 * Takes the real program through a complete switch and works out what the registry and the setup
 * files should hold afterwards. A case lays out the starting state, calls Switch, and compares
 * what it then reads with the expected maps built here. Switch clicks through the dialog, collects
 * a warning if one comes, and answers No to the restart question. Setup files are numbered from 1
 * while their path list counts from 0, so the layout and the expectation both add one and must
 * change together.
 */
#include "tests/e2e/switching.h"

#include <sstream>
#include <vector>

#include "res/resource.h"
#include "tests/cases/suite_layout.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/suite_registry.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/window_search.h"

namespace vsflip::e2e {

using namespace vsflip::test;

std::string Setting(const char* keyPath, const char* valueName) { return std::string(keyPath) + "\\" + valueName; }

void LayOutPalSuite() { LayOut(SuiteLayout("PAL")); }

Values SwitchedSuite(bool ntsc) {
  Values values;
  for (const SuiteSetting& setting : SwitchedSuiteLayout(ntsc)) {
    const std::vector<std::uint8_t>& data = setting.value.data;
    // The bytes are copied by range, not as a C string, so zero bytes within or at the end of the
    // data stay part of the expected value.
    values[Setting(setting.keyPath, setting.valueName)] =
        StoredValue{static_cast<DWORD>(setting.value.type), std::string(data.begin(), data.end())};
  }
  return values;
}

Values SuiteValues() { return ReadValues({kDriverRoot, kSuiteRoot}); }

std::string OriginalSetupText(std::size_t number) {
  return "; setup file " + std::to_string(number) + "\n" +
         "[OrvaneDVCR.AddReg]\r\n"
         "HKR,,VideoStandard,,\"PAL\"\r\n"
         "HKR,,Fallback,,\"NTSC\"\n"
         "HKR,,Modes,,\"PAL\",\"pal\",PAL,\"PALM\"";
}

// Every line but the last ends in CRLF here, so the bare LFs of the original are expected to
// change too. With the NTSC token only the VideoStandard value differs from the original, with the
// PAL token only Fallback does; the first of the Modes values follows VideoStandard.
std::string RewrittenSetupText(std::size_t number, const std::string& token) {
  return "; setup file " + std::to_string(number) + "\r\n" +
         "[OrvaneDVCR.AddReg]\r\n"
         "HKR,,VideoStandard,," + token + "\r\n"
         "HKR,,Fallback,," + token + "\r\n"
         "HKR,,Modes,," + token + ",\"pal\",PAL,\"PALM\"";
}

std::string SwitchedSetupText(std::size_t number, bool ntsc) {
  return RewrittenSetupText(number, ntsc ? "\"NTSC\"" : "\"PAL\"");
}

void LayOutOriginalSetupFiles() {
  const std::vector<std::string> paths = SetupFilePaths();
  for (std::size_t i = 0; i < paths.size(); ++i) WriteSetupFile(paths[i], OriginalSetupText(i + 1));
}

Files SwitchedSetupFiles(bool ntsc) {
  Files files;
  const std::vector<std::string> paths = SetupFilePaths();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    files[paths[i]] = SwitchedSetupText(i + 1, ntsc);
    // The backup has a key of its own beside the file's, so three paths give six entries, and a
    // missing or extra file shows when the maps are compared.
    files[paths[i] + ".VSTGL-BK"] = OriginalSetupText(i + 1);
  }
  return files;
}

// The run must still be at its start question, which OpenDialog answers first. OK is not pressed
// when the click on NTSC failed, and nothing is awaited after OK, so the caller gets control while
// the switch may be going on.
HWND SwitchingTest::PressOkOnNtsc(const ToolRun& run) {
  HWND dialog = OpenDialog(run);
  if (dialog == nullptr) return nullptr;
  if (!uidriver::Click(dialog, IDC_RADIO_NTSC) || !uidriver::Click(dialog, IDOK)) {
    ADD_FAILURE() << "NTSC and OK could not be clicked";
    return nullptr;
  }
  return dialog;
}

// The path must lie under the Windows directory; the 1 added skips the backslash after it. With
// C:\Windows, 10 characters, the cut at 11 turns C:\Windows\INF\ORVANEDVCR.INF into
// INF\ORVANEDVCR.INF.
std::string SwitchingTest::WarnedPart(const std::string& path, UINT reasonId) const {
  // Named with its folder under the Windows directory: two of the files
  // share a name.
  return path.substr(WindowsDirectory().size() + 1) + ": " + m_texts.Text(reasonId);
}

namespace {

// The warning: its heading, a blank line, then a line a part.
WarnedParts PartsOf(const std::string& warning, const std::string& heading) {
  WarnedParts parts;
  const std::string start = heading + "\n\n";
  EXPECT_EQ(warning.substr(0, start.size()), start) << "the warning does not begin with its heading";
  // A wrong heading only records a failure, so a text shorter than the expected start can reach
  // this point, and substr beyond its end would throw.
  if (warning.size() <= start.size()) return parts;
  std::istringstream lines(warning.substr(start.size()));
  for (std::string line; std::getline(lines, line);) parts.push_back(line);
  return parts;
}

}  // namespace

// A failed ASSERT leaves only this function, and the destructor of the run then ends a program
// still running. The caller carries on unless it checks for the failure itself.
void SwitchingTest::Switch(int shownButton, int chosenButton, const std::function<void()>& whileAsked,
                           const std::function<void()>& beforeOk, WarnedParts* warned) {
  auto run = Start();
  HWND dialog = OpenDialog(*run);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(uidriver::IsChecked(dialog, shownButton), std::optional<bool>(true));
  ASSERT_TRUE(uidriver::Click(dialog, chosenButton));
  if (beforeOk) beforeOk();
  ASSERT_TRUE(uidriver::Click(dialog, IDOK));

  HWND question = WaitForMessageBox(*run);
  ASSERT_NE(question, nullptr);
  uidriver::MessageBoxContent content = uidriver::ReadMessageBox(question).value_or(uidriver::MessageBoxContent{});
  // Emptied before the message is judged, so a vector used for an earlier switch keeps no old
  // parts when no warning comes.
  if (warned) warned->clear();
  // Any text but the restart question counts as the warning, even the empty text of a box that
  // could not be read; PartsOf then checks the heading.
  if (content.text != m_texts.Text(IDS_RESTART_QUESTION)) {
    // The warning, owned by the ended dialog like the question after it.
    ASSERT_NE(warned, nullptr) << "a message before the restart question: " << content.text;
    *warned = PartsOf(content.text, m_texts.Text(IDS_SWITCH_INCOMPLETE_WARNING));
    EXPECT_EQ(content.buttons.size(), 1u);
    EXPECT_EQ(GetWindow(question, GW_OWNER), dialog);
    EXPECT_FALSE(IsWindowVisible(dialog));
    ASSERT_TRUE(uidriver::AnswerMessageBox(question, uidriver::Answer::Ok));
    // Without this wait the next search could find the same box again and take it for the restart
    // question.
    ASSERT_TRUE(uidriver::WaitForWindowGone(question, kBound));
    question = WaitForMessageBox(*run);
    ASSERT_NE(question, nullptr);
    content = uidriver::ReadMessageBox(question).value_or(uidriver::MessageBoxContent{});
  }
  EXPECT_EQ(content.text, m_texts.Text(IDS_RESTART_QUESTION));
  EXPECT_EQ(content.buttons, (std::vector<int>{IDYES, IDNO}));
  // The dialog has ended before the question, and owns it.
  EXPECT_EQ(GetWindow(question, GW_OWNER), dialog);
  EXPECT_FALSE(IsWindowVisible(dialog));
  if (whileAsked) whileAsked();

  ASSERT_TRUE(uidriver::AnswerMessageBox(question, uidriver::Answer::No));
  // The question must be gone before WaitForEnd starts, or it would be counted there as a window
  // shown after No.
  ASSERT_TRUE(uidriver::WaitForWindowGone(question, kBound));
  Ending ending = WaitForEnd(*run);
  ASSERT_TRUE(ending.exitCode.has_value()) << "still running after No";
  EXPECT_EQ(*ending.exitCode, 0u);
  EXPECT_FALSE(ending.anyWindowShown) << "a window after No";
  EXPECT_EQ(m_endSessionWatch.SettledRequests(kBound), 0) << "a restart was requested";
}

}  // namespace vsflip::e2e
