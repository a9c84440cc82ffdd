#pragma once
// The ground every end-to-end case stands on: a clean suite (no keys of the
// suite or the driver, no setup files, no suite server), the texts of the
// built resource module, and the steps a person takes with the program.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/environment.h"
#include "tests/e2e/resource_texts.h"
#include "tests/e2e/tool_run.h"
#include "tests/e2e/wait_bound.h"
#include "tools/uidriver/message_box.h"

namespace vsflip::e2e {

/// What happened while waiting for a run to end.
struct Ending {
  std::optional<DWORD> exitCode;  // nothing: still running at the bound
  bool dialogShown = false;       // the switch dialog was visible meanwhile
  bool messageBoxShown = false;
  bool anyWindowShown = false;
};

/// Names a row of a case table by its `name` member.
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& row) {
  return row.param.name;
}

class ToolTest : public ::testing::Test {
 protected:
  ToolTest();
  void SetUp() override;
  /// Leaves the shared test prefix as clean as it was found, for the other
  /// test programs that run in it.
  void TearDown() override;

  /// Every row of the settings map, with the common setting `standard` and
  /// values elsewhere that any write of the tool would change.
  static void LayOutWholeSuite(const std::string& standard);
  /// The three setup files, with text that any rewrite would change.
  static void LayOutSetupFiles();
  /// The suite's keys and the setup files with their companions, as text.
  static std::string SuiteSnapshot();
  /// The whole suite set to PAL and the setup files; their snapshot before any run.
  static std::string LayOutPalSuiteWithSetupFiles();

  std::unique_ptr<ToolRun> Start();

  /// Waits for the switch dialog to be visible; nullptr when it is not.
  HWND WaitForDialog(const ToolRun& run);
  /// Waits for a message box of the run; checks its caption is the title.
  HWND WaitForMessageBox(const ToolRun& run);

  /// Waits for the start question, checks its text and buttons, answers it.
  void AnswerStartQuestion(const ToolRun& run, uidriver::Answer answer);
  /// Waits for the warning about the common key, checks it, presses OK.
  void AcknowledgeCommonKeyWarning(const ToolRun& run);
  /// Answers Yes and waits for the dialog; nullptr when it does not show.
  HWND OpenDialog(const ToolRun& run);

  /// Waits for the run to end, watching its windows meanwhile.
  static Ending WaitForEnd(ToolRun& run);
  /// Waits for the run to end by itself, once its questions are answered:
  /// exit code 0, no dialog and no further message box shown, and the suite
  /// as `suiteBefore` was.
  static void ExpectEndsBeforeInput(ToolRun& run, const std::string& suiteBefore);

  ResourceTexts m_texts;
  std::string m_serverLogPath;

 private:
  std::unique_ptr<ScopedVariable> m_serverLogVariable;
};

}  // namespace vsflip::e2e
