// Cancel leaves the suite's registry keys and the driver's setup files byte
// for byte as they were, whatever was clicked before it.

#include "res/resource.h"
#include "tests/e2e/tool_test.h"
#include "tools/uidriver/controls.h"

namespace vsflip::e2e {
namespace {

struct Button {
  const char* name;
  int id;
};

void PrintTo(const Button& row, std::ostream* out) { *out << row.name; }

class ClosingBy : public ToolTest, public ::testing::WithParamInterface<Button> {};

TEST_P(ClosingBy, LeavesRegistryAndSetupFilesAsTheyWere) {
  const std::string before = LayOutPalSuiteWithSetupFiles();

  auto run = Start();
  HWND dialog = OpenDialog(*run);
  ASSERT_NE(dialog, nullptr);
  // A choice made and taken back, then closed.
  ASSERT_TRUE(uidriver::Click(dialog, IDC_RADIO_NTSC));
  ASSERT_TRUE(uidriver::Click(dialog, IDC_RADIO_PAL));
  ASSERT_TRUE(uidriver::Click(dialog, GetParam().id));
  Ending ending = WaitForEnd(*run);

  EXPECT_EQ(ending.exitCode, std::optional<DWORD>(0));
  EXPECT_FALSE(ending.messageBoxShown);
  EXPECT_EQ(SuiteSnapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClosingBy, ::testing::Values(Button{"Cancel", IDCANCEL}),
                         RowName<Button>);

}  // namespace
}  // namespace vsflip::e2e
