// The dialog by keyboard alone: Alt and the underlined letter choose a
// standard, Enter presses OK (the default button), Esc presses Cancel.

#include "res/resource.h"
#include "tests/cases/suite_keys.h"
#include "tests/e2e/keyboard_keys.h"
#include "tests/e2e/suite_registry.h"
#include "tests/e2e/tool_test.h"
#include "tools/uidriver/controls.h"

namespace vsflip::e2e {
namespace {

using namespace vsflip::test;

TEST_F(ToolTest, KeyboardChoosesTheStandardAndEnterAppliesIt) {
  LayOutWholeSuite("PAL");
  auto run = Start();
  HWND dialog = OpenDialog(*run);
  ASSERT_NE(dialog, nullptr);

  ASSERT_TRUE(PressAltWith(dialog, 'n'));
  ASSERT_TRUE(BecomesChecked(dialog, IDC_RADIO_NTSC));
  EXPECT_EQ(uidriver::IsChecked(dialog, IDC_RADIO_PAL), std::optional<bool>(false));
  ASSERT_TRUE(PressAltWith(dialog, 'p'));
  ASSERT_TRUE(BecomesChecked(dialog, IDC_RADIO_PAL));
  ASSERT_TRUE(PressAltWith(dialog, 'n'));
  ASSERT_TRUE(BecomesChecked(dialog, IDC_RADIO_NTSC));

  ASSERT_TRUE(PressKey(dialog, VK_RETURN));
  HWND question = WaitForMessageBox(*run);
  ASSERT_NE(question, nullptr) << "Enter did not apply the choice";
  EXPECT_EQ(uidriver::ReadMessageBox(question).value_or(uidriver::MessageBoxContent{}).text,
            m_texts.Text(IDS_RESTART_QUESTION));
  ASSERT_TRUE(uidriver::AnswerMessageBox(question, uidriver::Answer::No));
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(ReadText(kCommon, "VideoMode"), "NTSC");
}

TEST_F(ToolTest, EscapeClosesWithoutChanges) {
  const std::string before = LayOutPalSuiteWithSetupFiles();
  auto run = Start();
  HWND dialog = OpenDialog(*run);
  ASSERT_NE(dialog, nullptr);

  ASSERT_TRUE(PressAltWith(dialog, 'n'));
  ASSERT_TRUE(BecomesChecked(dialog, IDC_RADIO_NTSC));
  ASSERT_TRUE(PressKey(dialog, VK_ESCAPE));
  Ending ending = WaitForEnd(*run);
  EXPECT_EQ(ending.exitCode, std::optional<DWORD>(0));
  EXPECT_FALSE(ending.messageBoxShown);
  EXPECT_EQ(SuiteSnapshot(), before);
}

}  // namespace
}  // namespace vsflip::e2e
