/*
 * Gives each case a clean registry, setup files and server registration, and performs the steps
 * that cases share: starting the program, answering its messages, opening the dialog and waiting
 * for the end. SetUp and TearDown clear the same three things, so leftovers of a case that broke
 * off do not reach the next. The steps find windows by the process ID of the run and must be
 * called in the order in which the program shows its windows.
 */
#include "tests/e2e/tool_test.h"

#include "res/resource.h"
#include "tests/cases/suite_layout.h"
#include "tests/e2e/build_folder.h"
#include "tests/e2e/registry_snapshot.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/suite_registry.h"
#include "tests/e2e/suite_server_log.h"
#include "tools/suite-server/suite_server_identity.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/window_search.h"

namespace vsflip::e2e {

using namespace vsflip::test;
using uidriver::WindowKind;
using uidriver::WindowQuery;

ToolTest::ToolTest() : m_texts(ResourceModulePath()) {}

// When an ASSERT fails here, the test framework skips the case itself but still calls TearDown.
void ToolTest::SetUp() {
  ASSERT_TRUE(m_texts.Loaded()) << "no resource module at " << ResourceModulePath();
  ResetSuiteKeys();
  RemoveSetupFiles();
  ASSERT_HRESULT_SUCCEEDED(UnregisterSuiteServer());
  m_serverLogPath = FreshScratchFolder("server-log") + "\\calls.log";
  char name[64] = {};
  WideCharToMultiByte(CP_ACP, 0, suite_server::kLogVariable, -1, name, sizeof name, nullptr, nullptr);
  // Set before any case calls Start, because a process normally receives its copy of the
  // environment when it is created.
  m_serverLogVariable = std::make_unique<ScopedVariable>(name, m_serverLogPath);
}

void ToolTest::TearDown() {
  ResetSuiteKeys();
  RemoveSetupFiles();
  // The result is not checked here; the next SetUp asserts the same call.
  UnregisterSuiteServer();
}

void ToolTest::LayOutWholeSuite(const std::string& standard) {
  LayOut(SuiteLayout("SECAM"));
  // Only this value gets `standard`; the suite was laid out with SECAM, so a stray write of PAL or
  // NTSC elsewhere shows in the snapshot.
  PutText(kCommon, "VideoMode", standard);
}

void ToolTest::LayOutSetupFiles() {
  for (const std::string& path : SetupFilePaths()) WriteSetupFile(path, SampleSetupText());
}

std::string ToolTest::SuiteSnapshot() { return SnapshotKeys({kDriverRoot, kSuiteRoot}) + SnapshotSetupFiles(); }

std::string ToolTest::LayOutPalSuiteWithSetupFiles() {
  LayOutWholeSuite("PAL");
  LayOutSetupFiles();
  return SuiteSnapshot();
}

std::unique_ptr<ToolRun> ToolTest::Start() {
  auto run = std::make_unique<ToolRun>(ToolPath());
  // EXPECT, because ASSERT cannot be used in a function that returns a value. The run is returned
  // even when it did not start, so callers may dereference it.
  EXPECT_TRUE(run->Started()) << "cannot start " << ToolPath() << ": error " << run->StartError();
  return run;
}

HWND ToolTest::WaitForDialog(const ToolRun& run) {
  WindowQuery query;
  query.processId = run.ProcessId();
  query.kind = WindowKind::Dialog;
  // The note control tells the switch dialog from other dialogs; WaitForEnd recognises it the same
  // way.
  query.controlId = IDC_NOTE;
  return uidriver::WaitForWindow(query, kBound);
}

HWND ToolTest::WaitForMessageBox(const ToolRun& run) {
  WindowQuery query;
  query.processId = run.ProcessId();
  query.kind = WindowKind::MessageBox;
  HWND box = uidriver::WaitForWindow(query, kBound);
  EXPECT_NE(box, nullptr) << "no message box appeared";
  if (box) {
    // A box that cannot be read is compared as empty content, which gives an ordinary mismatch
    // instead of an access to an empty optional.
    EXPECT_EQ(uidriver::ReadMessageBox(box).value_or(uidriver::MessageBoxContent{}).caption, m_texts.Text(IDS_TITLE));
  }
  return box;
}

void ToolTest::AnswerStartQuestion(const ToolRun& run, uidriver::Answer answer) {
  HWND box = WaitForMessageBox(run);
  ASSERT_NE(box, nullptr);
  uidriver::MessageBoxContent question = uidriver::ReadMessageBox(box).value_or(uidriver::MessageBoxContent{});
  EXPECT_EQ(question.text, m_texts.Text(IDS_START_QUESTION));
  EXPECT_EQ(question.buttons, (std::vector<int>{IDYES, IDNO}));
  ASSERT_TRUE(uidriver::AnswerMessageBox(box, answer));
  // A later step may look for another message box of this process, so this one has to be gone
  // first.
  ASSERT_TRUE(uidriver::WaitForWindowGone(box, kBound));
}

void ToolTest::AcknowledgeCommonKeyWarning(const ToolRun& run) {
  HWND box = WaitForMessageBox(run);
  ASSERT_NE(box, nullptr);
  uidriver::MessageBoxContent warning = uidriver::ReadMessageBox(box).value_or(uidriver::MessageBoxContent{});
  EXPECT_EQ(warning.text, m_texts.Text(IDS_COMMON_KEY_WARNING));
  EXPECT_EQ(warning.buttons.size(), 1u);
  ASSERT_TRUE(uidriver::AnswerMessageBox(box, uidriver::Answer::Ok));
  ASSERT_TRUE(uidriver::WaitForWindowGone(box, kBound));
}

HWND ToolTest::OpenDialog(const ToolRun& run) {
  // A failure in here does not stop this function: the wait for the dialog still follows and may
  // run to its bound.
  AnswerStartQuestion(run, uidriver::Answer::Yes);
  HWND dialog = WaitForDialog(run);
  EXPECT_NE(dialog, nullptr) << "the switch dialog did not show";
  return dialog;
}

Ending ToolTest::WaitForEnd(ToolRun& run) {
  Ending ending;
  const DWORD processId = run.ProcessId();
  ending.exitCode = run.WaitForExit(kBound, [&] {
    for (HWND window : uidriver::TopLevelWindows(processId)) {
      // An ended dialog can live on hidden as the owner of a message box, so only visible windows
      // count. A visible message box sets anyWindowShown and messageBoxShown, but not dialogShown.
      if (!IsWindowVisible(window)) continue;
      ending.anyWindowShown = true;
      if (uidriver::IsMessageBox(window)) {
        ending.messageBoxShown = true;
      } else if (uidriver::FindControl(window, IDC_NOTE)) {
        ending.dialogShown = true;
      }
    }
  });
  return ending;
}

void ToolTest::ExpectEndsBeforeInput(ToolRun& run, const std::string& suiteBefore) {
  Ending ending = WaitForEnd(run);
  ASSERT_TRUE(ending.exitCode.has_value()) << "still running: the dialog waits for input";
  EXPECT_EQ(*ending.exitCode, 0u);
  EXPECT_FALSE(ending.dialogShown);
  EXPECT_FALSE(ending.messageBoxShown) << "a message box more than expected";
  // Compared only after the exit is certain, when the program can no longer write.
  EXPECT_EQ(SuiteSnapshot(), suiteBefore);
}

}  // namespace vsflip::e2e
