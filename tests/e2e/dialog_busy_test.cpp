// The dialog while its switch waits for a setup file another program holds:
// it goes on answering messages, shows that it is busy, and neither Escape
// nor the close box ends it, nor logging off; then the restart question follows as after any
// switch.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "res/resource.h"
#include "setupfile/file_steps.h"
#include "tests/e2e/file_faults.h"
#include "tests/e2e/keyboard_keys.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/switching.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/poll.h"
#include "tools/uidriver/window_search.h"

namespace vsflip::e2e {
namespace {

// Windows calls a window "not responding" after 5 s without an answer; the
// dialog is to answer far sooner than that, whatever the switch waits for.
constexpr DWORD kAnswerWithin = 400;
constexpr DWORD kHeldFor = 1600;

using DialogBusy = SwitchingTest;

bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerWithin, &result) != 0;
}

// The dialog's answer to whether the user may log off now; nothing when it
// does not answer in time.
std::optional<bool> AllowsLogOff(HWND window) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, kAnswerWithin, &result)) {
    return std::nullopt;
  }
  return result != 0;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(uidriver::FindControl(dialog, id)) != FALSE; }

bool ShowsBusy(HWND dialog) {
  for (int id : {IDOK, IDCANCEL, IDC_RADIO_NTSC, IDC_RADIO_PAL}) {
    if (Enabled(dialog, id)) return false;
  }
  return true;
}

TEST_F(DialogBusy, AnswersWhileASetupFileIsHeldAndCannotBeClosed) {
  const struct {
    const char* name;
    // With read sharing, as scanners hold a file, the replace meets access
    // denied rather than a sharing violation: both are waited for.
    DWORD share;
  } rows[] = {{"no sharing", 0}, {"read sharing", FILE_SHARE_READ}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    LayOutPalSuite();
    LayOutOriginalSetupFiles();
    auto held = std::make_unique<HeldOpenFile>(SetupFilePaths()[0], row.share);
    ASSERT_TRUE(held->Held());
    auto run = Start();
    HWND dialog = PressOkOnNtsc(*run);
    ASSERT_NE(dialog, nullptr);
    const DWORD okAt = GetTickCount();
    std::thread release([&] {
      Sleep(kHeldFor);
      held.reset();
    });
    struct Joined {
      std::thread& thread;
      ~Joined() { thread.join(); }
    } joined{release};

    // Busy while it waits: the controls greyed, and Escape and the close
    // box (as Alt+F4 sends it) do nothing.
    EXPECT_TRUE(uidriver::PollUntil(uidriver::Millis(kHeldFor / 2), [&] { return ShowsBusy(dialog); }))
        << "controls still enabled during the switch";
    ASSERT_TRUE(PressKey(dialog, VK_ESCAPE));
    ASSERT_TRUE(PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0));
    EXPECT_EQ(AllowsLogOff(dialog), std::optional<bool>(false)) << "logging off was not refused during the switch";
    // Every message answered at once until the switch has ended.
    int probes = 0, unanswered = 0;
    HWND question = nullptr;
    while (!question && GetTickCount() - okAt < static_cast<DWORD>(kBound.count())) {
      ++probes;
      if (!Answers(dialog)) ++unanswered;
      uidriver::WindowQuery messageBox;
      messageBox.processId = run->ProcessId();
      messageBox.kind = uidriver::WindowKind::MessageBox;
      question = uidriver::FindVisibleWindow(messageBox);
      Sleep(50);
    }
    EXPECT_EQ(unanswered, 0) << "of " << probes << " messages sent during the switch";
    ASSERT_NE(question, nullptr) << "no message after the switch";
    EXPECT_GE(GetTickCount() - okAt, kHeldFor) << "the switch did not wait for the held file";
    // Switched whole, and neither Escape nor the close box ended the dialog.
    const uidriver::MessageBoxContent content = uidriver::ReadMessageBox(question).value_or(uidriver::MessageBoxContent{});
    EXPECT_EQ(content.text, m_texts.Text(IDS_RESTART_QUESTION));
    EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
    EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(true));
    EXPECT_EQ(AllowsLogOff(dialog), std::optional<bool>(true)) << "logging off still refused after the switch";
    // The warning, if one came, then the question: each closed the usual way.
    while (question) {
      const bool restartQuestion =
          uidriver::ReadMessageBox(question).value_or(uidriver::MessageBoxContent{}).text ==
          m_texts.Text(IDS_RESTART_QUESTION);
      ASSERT_TRUE(uidriver::AnswerMessageBox(question, restartQuestion ? uidriver::Answer::No : uidriver::Answer::Ok));
      ASSERT_TRUE(uidriver::WaitForWindowGone(question, kBound));
      question = restartQuestion ? nullptr : WaitForMessageBox(*run);
    }
    EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
  }
}

// A session that ends all the same (the user's "log off anyway", a restart an
// agent forces): Windows may end the process once WM_ENDSESSION is
// answered, so the dialog answers only after the switch has ended, which no
// longer waits for the held file. Everything but that file is switched by
// the time the answer comes, well within the 5 s Windows allows, and the
// dialog then ends without a warning or a question.
TEST_F(DialogBusy, EndingSessionWaitsForTheSwitchWhichNoLongerWaitsForHeldFiles) {
  constexpr DWORD kWindowsAllowance = 5000;
  // What the held file alone would cost were it still waited for.
  constexpr auto kOneHeldStep = kHeldFilePause * kHeldFilePauses;
  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  const std::vector<std::string> paths = SetupFilePaths();
  auto held = std::make_unique<HeldOpenFile>(paths[0]);
  ASSERT_TRUE(held->Held());
  auto run = Start();
  HWND dialog = PressOkOnNtsc(*run);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(uidriver::PollUntil(kBound, [&] { return ShowsBusy(dialog); }));
  EXPECT_EQ(AllowsLogOff(dialog), std::optional<bool>(false));

  const DWORD sentAt = GetTickCount();
  DWORD_PTR result = 0;
  ASSERT_NE(SendMessageTimeoutW(dialog, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, kWindowsAllowance, &result),
            0)
      << "no answer within Windows' allowance";
  const DWORD answeredAfter = GetTickCount() - sentAt;
  // Read at once: from here on Windows could end the process at any moment.
  const Values suite = SuiteValues();
  std::vector<std::optional<std::string>> files;
  held.reset();  // the switch has ended: let it be read
  for (const std::string& path : paths) files.push_back(FileBytes(path));

  EXPECT_LT(answeredAfter, static_cast<DWORD>(kOneHeldStep.count())) << "the held file was still waited for";
  EXPECT_EQ(suite, SwitchedSuite(true));
  EXPECT_EQ(files[0], std::optional<std::string>(OriginalSetupText(1))) << "the held file was changed";
  for (std::size_t i = 1; i < paths.size(); ++i) {
    EXPECT_EQ(files[i], std::optional<std::string>(SwitchedSetupText(i + 1, true))) << paths[i];
  }
  // Ends by itself, asking nothing: the session is ending.
  const Ending ending = WaitForEnd(*run);
  EXPECT_EQ(ending.exitCode, std::optional<DWORD>(0));
  EXPECT_FALSE(ending.messageBoxShown);
}

}  // namespace
}  // namespace vsflip::e2e
