// The standard the dialog opens with, and the radio buttons afterwards.

#include "res/resource.h"
#include "tests/cases/suite_keys.h"
#include "tests/e2e/suite_registry.h"
#include "tests/e2e/tool_test.h"
#include "tools/uidriver/controls.h"

namespace vsflip::e2e {
namespace {

struct Checks {
  bool ntsc;
  bool pal;
};

bool operator==(const Checks& a, const Checks& b) { return a.ntsc == b.ntsc && a.pal == b.pal; }

void PrintTo(const Checks& checks, std::ostream* out) {
  *out << "NTSC " << (checks.ntsc ? "checked" : "unchecked") << ", PAL " << (checks.pal ? "checked" : "unchecked");
}

// A button that cannot be read counts as unchecked. Both expected states have one button checked,
// so a dialog with neither button readable still fails the comparison.
Checks ReadChecks(HWND dialog) {
  return {uidriver::IsChecked(dialog, IDC_RADIO_NTSC).value_or(false),
          uidriver::IsChecked(dialog, IDC_RADIO_PAL).value_or(false)};
}

constexpr Checks kNtsc{true, false};
constexpr Checks kPal{false, true};

struct Opening {
  const char* name;
  const char* commonVideoMode;  // nullptr: the common key without VideoMode
  Checks expected;
};

void PrintTo(const Opening& row, std::ostream* out) { *out << row.name; }

class OpensWith : public ToolTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpensWith, TheCommonSettingsStandard) {
  const Opening& opening = GetParam();
  // The key is created in every row, so the row with nullptr tests a missing value rather than a
  // missing key.
  CreateKey(test::kCommon);
  if (opening.commonVideoMode) PutText(test::kCommon, "VideoMode", opening.commonVideoMode);

  auto run = Start();
  HWND dialog = OpenDialog(*run);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ReadChecks(dialog), opening.expected);

  ASSERT_TRUE(uidriver::Click(dialog, IDCANCEL));
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
}

// Only the exact text "PAL" opens with PAL; the row with "pal" pins down that case matters, and it
// expects NTSC just as a missing value does.
INSTANTIATE_TEST_SUITE_P(CommonSettings, OpensWith,
                         ::testing::Values(Opening{"Pal", "PAL", kPal},
                                           Opening{"NoVideoMode", nullptr, kNtsc},
                                           Opening{"Ntsc", "NTSC", kNtsc},
                                           Opening{"LowerCasePal", "pal", kNtsc}),
                         RowName<Opening>);

TEST_F(ToolTest, RadioButtonsSwitchBothChecksAndTheSelectedOneChangesNothing) {
  const std::string before = LayOutPalSuiteWithSetupFiles();

  auto run = Start();
  HWND dialog = OpenDialog(*run);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(ReadChecks(dialog), kPal);

  // Starting from PAL, each button is clicked twice: the first click moves the check, the second
  // hits the button already selected and must leave both states as they were.
  const struct {
    int button;
    Checks expected;
  } clicks[] = {{IDC_RADIO_NTSC, kNtsc}, {IDC_RADIO_NTSC, kNtsc}, {IDC_RADIO_PAL, kPal}, {IDC_RADIO_PAL, kPal}};
  for (const auto& click : clicks) {
    ASSERT_TRUE(uidriver::Click(dialog, click.button));
    EXPECT_EQ(ReadChecks(dialog), click.expected) << "after clicking " << click.button;
  }

  ASSERT_TRUE(uidriver::Click(dialog, IDCANCEL));
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
  // Compared only after the run has ended, so a write made while closing would show too. Cancel
  // must leave the suite as it was despite the clicks.
  EXPECT_EQ(SuiteSnapshot(), before);
}

}  // namespace
}  // namespace vsflip::e2e
