// The texts a person sees, and the window's icon, come from the resource
// module; the icon at each of its two sizes from its own image.

#include "res/resource.h"
#include "tests/e2e/tool_test.h"
#include "tests/e2e/window_icons.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/window_text.h"

namespace vsflip::e2e {
namespace {

TEST_F(ToolTest, DialogShowsTheModulesTextsAndIcon) {
  for (UINT id : {IDS_TITLE, IDS_NOTE, IDS_CANCEL_TEXT, IDS_START_QUESTION, IDS_COMMON_KEY_WARNING}) {
    ASSERT_FALSE(m_texts.Text(id).empty()) << "string " << id << " is missing from the module";
  }
  LayOutWholeSuite("PAL");

  auto run = Start();
  HWND dialog = OpenDialog(*run);  // checks the start question's text and caption
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(uidriver::WindowText(dialog), m_texts.Text(IDS_TITLE));
  EXPECT_EQ(uidriver::ControlText(dialog, IDC_NOTE), m_texts.Text(IDS_NOTE));
  EXPECT_EQ(uidriver::ControlText(dialog, IDCANCEL), m_texts.Text(IDS_CANCEL_TEXT));
  const std::optional<WindowIcons> icons = ReadWindowIcons(dialog, kBound);
  ASSERT_TRUE(icons.has_value()) << "the dialog's icons cannot be read";
  EXPECT_EQ(icons->bigSize.cx, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(icons->bigSize.cy, GetSystemMetrics(SM_CYICON));
  EXPECT_EQ(icons->smallSize.cx, GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(icons->smallSize.cy, GetSystemMetrics(SM_CYSMICON));

  ASSERT_TRUE(uidriver::Click(dialog, IDCANCEL));
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
}

}  // namespace
}  // namespace vsflip::e2e
