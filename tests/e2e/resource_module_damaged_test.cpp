// The program beside a resource module that lacks one resource, as a broken
// or half-translated install would ship it. A missing string shows as an
// empty text and a missing icon leaves the window without one, while the
// switch works as ever; a missing dialog template ends the run with no
// window and nothing of the suite touched.

#include <memory>
#include <string>

#include "res/resource.h"
#include "tests/cases/suite_keys.h"
#include "tests/e2e/build_folder.h"
#include "tests/e2e/damaged_module.h"
#include "tests/e2e/file_faults.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/suite_registry.h"
#include "tests/e2e/switching.h"
#include "tests/e2e/tool_test.h"
#include "tests/e2e/window_icons.h"
#include "tests/framework/localized_resources.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/window_search.h"
#include "tools/uidriver/window_text.h"

namespace vsflip::e2e {
namespace {

using namespace vsflip::test;

enum class Part { String, Icon, DialogTemplate };

struct Damage {
  const char* name;
  Part part;
  UINT id;
};

void PrintTo(const Damage& row, std::ostream* out) { *out << row.name; }

::testing::AssertionResult Inflict(const std::string& modulePath, const Damage& damage) {
  switch (damage.part) {
    case Part::String:
      return RemoveString(modulePath, damage.id);
    case Part::Icon:
      return RemoveResource(modulePath, RT_GROUP_ICON, static_cast<WORD>(damage.id));
    case Part::DialogTemplate:
      return RemoveResource(modulePath, RT_DIALOG, static_cast<WORD>(damage.id));
  }
  return ::testing::AssertionFailure() << "no such damage";
}

bool Has(HMODULE module, LPCSTR type, UINT id) { return FindResourceA(module, MAKEINTRESOURCEA(id), type) != nullptr; }

// What the damaged module holds is the intact one less exactly that resource,
// in every language: a no-op update, or one that broke the other strings of
// the block, shows here rather than as a puzzling run.
void ExpectOnlyThatGone(const std::string& intactPath, const std::string& damagedPath, const Damage& damage) {
  ResourceImage intact(intactPath), damaged(damagedPath);
  ASSERT_NE(intact.Get(), nullptr);
  ASSERT_NE(damaged.Get(), nullptr) << "the damaged module no longer loads";
  const std::vector<LANGID> languages =
      ResourceLanguages(intact.Get(), MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(IDS_TITLE / 16 + 1));  // RT_STRING
  ASSERT_FALSE(languages.empty());
  for (UINT id = IDS_RESTART_QUESTION; id <= IDS_LAST_STRING; ++id) {
    const bool gone = damage.part == Part::String && damage.id == id;
    for (LANGID language : languages) {
      const std::wstring text = LocalizedString(intact.Get(), language, id);
      ASSERT_FALSE(text.empty()) << "string " << id << " is missing from the built module";
      EXPECT_EQ(LocalizedString(damaged.Get(), language, id), gone ? std::wstring() : text)
          << "string " << id << ", language " << LanguageName(language);
    }
    // The way the program reads it, with whatever language fallback the loader has.
    char text[512];
    EXPECT_EQ(LoadStringA(damaged.Get(), id, text, sizeof text) == 0, gone) << "string " << id;
  }
  EXPECT_EQ(Has(damaged.Get(), RT_GROUP_ICON, IDR_MAINFRAME), damage.part != Part::Icon);
  EXPECT_EQ(Has(damaged.Get(), RT_DIALOG, IDD_STANDARD_DIALOG), damage.part != Part::DialogTemplate);
}

class DamagedModuleTest : public ToolTest {
 protected:
  /// A copy of the program beside a copy of its module with `damage` done,
  /// in a folder of their own.
  void LayOutDamagedCopy(const Damage& damage) {
    m_folder = FreshScratchFolder("damaged-module");
    ASSERT_TRUE(CopyInto(ToolPath(), m_folder));
    ASSERT_TRUE(CopyInto(ResourceModulePath(), m_folder));
    const std::string modulePath = m_folder + "\\vsflipR.dll";
    ASSERT_TRUE(Inflict(modulePath, damage));
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyThatGone(ResourceModulePath(), modulePath, damage));
    m_damagedTexts = std::make_unique<ResourceTexts>(modulePath);
  }

  std::unique_ptr<ToolRun> StartCopy() {
    auto run = std::make_unique<ToolRun>(m_folder + "\\vsflip.exe");
    EXPECT_TRUE(run->Started()) << "cannot start the copy: error " << run->StartError();
    return run;
  }

  /// Waits for a message box of the run, checks that it shows string
  /// `textId` under the title as the damaged module has them (empty where it
  /// lacks them) with the buttons the answer needs, and answers it.
  void Answer(const ToolRun& run, UINT textId, uidriver::Answer answer) {
    Answer(run, m_damagedTexts->Text(textId), answer);
  }
  void Answer(const ToolRun& run, const std::string& text, uidriver::Answer answer) {
    uidriver::WindowQuery query;
    query.processId = run.ProcessId();
    query.kind = uidriver::WindowKind::MessageBox;
    HWND box = uidriver::WaitForWindow(query, kBound);
    ASSERT_NE(box, nullptr) << "no message box for " << text;
    uidriver::MessageBoxContent content = uidriver::ReadMessageBox(box).value_or(uidriver::MessageBoxContent{});
    EXPECT_EQ(content.caption, m_damagedTexts->Text(IDS_TITLE));
    EXPECT_EQ(content.text, text);
    if (answer == uidriver::Answer::Ok) {
      EXPECT_EQ(content.buttons.size(), 1u);
    } else {
      EXPECT_EQ(content.buttons, (std::vector<int>{IDYES, IDNO}));
    }
    ASSERT_TRUE(uidriver::AnswerMessageBox(box, answer));
    ASSERT_TRUE(uidriver::WaitForWindowGone(box, kBound));
  }

  std::string m_folder;
  std::unique_ptr<ResourceTexts> m_damagedTexts;
};

// ---------------------------------------------------------------- one string or the icon

class ModuleLacking : public DamagedModuleTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ModuleLacking, SwitchesToNtscWithEveryTextButThatOne) {
  const Damage& damage = GetParam();
  ASSERT_NO_FATAL_FAILURE(LayOutDamagedCopy(damage));
  LayOutPalSuite();
  LayOutOriginalSetupFiles();

  auto run = StartCopy();
  ASSERT_NO_FATAL_FAILURE(Answer(*run, IDS_START_QUESTION, uidriver::Answer::Yes));
  HWND dialog = WaitForDialog(*run);
  ASSERT_NE(dialog, nullptr) << "the switch dialog did not show";
  EXPECT_EQ(uidriver::WindowText(dialog), m_damagedTexts->Text(IDS_TITLE));
  EXPECT_EQ(uidriver::ControlText(dialog, IDC_NOTE), m_damagedTexts->Text(IDS_NOTE));
  EXPECT_EQ(uidriver::ControlText(dialog, IDCANCEL), m_damagedTexts->Text(IDS_CANCEL_TEXT));
  // Without the module's icon the window has none: the program's own icon
  // of the same ID is not borrowed.
  const bool iconKept = damage.part != Part::Icon;
  const std::optional<WindowIcons> icons = ReadWindowIcons(dialog, kBound);
  ASSERT_TRUE(icons.has_value()) << "the dialog's icons cannot be read";
  EXPECT_EQ(icons->big != nullptr, iconKept);
  EXPECT_EQ(icons->small != nullptr, iconKept);
  EXPECT_EQ(uidriver::IsChecked(dialog, IDC_RADIO_PAL), std::optional<bool>(true));

  ASSERT_TRUE(uidriver::Click(dialog, IDC_RADIO_NTSC));
  ASSERT_TRUE(uidriver::Click(dialog, IDOK));
  ASSERT_NO_FATAL_FAILURE(Answer(*run, IDS_RESTART_QUESTION, uidriver::Answer::No));
  Ending ending = WaitForEnd(*run);

  ASSERT_TRUE(ending.exitCode.has_value()) << "still running after No";
  EXPECT_EQ(*ending.exitCode, 0u);
  EXPECT_FALSE(ending.anyWindowShown) << "a window after No";
  EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
  EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(true));
}

INSTANTIATE_TEST_SUITE_P(Damages, ModuleLacking,
                         ::testing::Values(Damage{"RestartQuestion", Part::String, IDS_RESTART_QUESTION},
                                           Damage{"Note", Part::String, IDS_NOTE},
                                           Damage{"Title", Part::String, IDS_TITLE},
                                           Damage{"CancelLabel", Part::String, IDS_CANCEL_TEXT},
                                           Damage{"StartQuestion", Part::String, IDS_START_QUESTION},
                                           Damage{"CommonKeyWarning", Part::String, IDS_COMMON_KEY_WARNING},
                                           Damage{"Icon", Part::Icon, IDR_MAINFRAME}),
                         RowName<Damage>);

// Without the heading of the warning after an incomplete switch, the list of
// what was left still tells it.
TEST_F(DamagedModuleTest, WithoutTheWarningsHeadingItsListStillShows) {
  ASSERT_NO_FATAL_FAILURE(LayOutDamagedCopy({"IncompleteWarning", Part::String, IDS_SWITCH_INCOMPLETE_WARNING}));
  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  ReadOnlyFile readOnly(SetupFilePaths()[0]);

  auto run = StartCopy();
  ASSERT_NO_FATAL_FAILURE(Answer(*run, IDS_START_QUESTION, uidriver::Answer::Yes));
  HWND dialog = WaitForDialog(*run);
  ASSERT_NE(dialog, nullptr) << "the switch dialog did not show";
  ASSERT_TRUE(uidriver::Click(dialog, IDOK));
  ASSERT_NO_FATAL_FAILURE(
      Answer(*run, "INF\\ORVANEDVCR.INF: " + m_damagedTexts->Text(IDS_REASON_READ_ONLY), uidriver::Answer::Ok));
  ASSERT_NO_FATAL_FAILURE(Answer(*run, IDS_RESTART_QUESTION, uidriver::Answer::No));
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
}

// ---------------------------------------------------------------- closing before input

struct EarlyClose {
  const char* name;
  UINT missingString;
  bool commonKey;
  uidriver::Answer startAnswer;
};

void PrintTo(const EarlyClose& row, std::ostream* out) { *out << row.name; }

class ModuleLackingEarlyText : public DamagedModuleTest, public ::testing::WithParamInterface<EarlyClose> {};

TEST_P(ModuleLackingEarlyText, ClosesBeforeInputWithNothingWritten) {
  const EarlyClose& early = GetParam();
  ASSERT_NO_FATAL_FAILURE(LayOutDamagedCopy({early.name, Part::String, early.missingString}));
  LayOutWholeSuite("PAL");
  if (!early.commonKey) DeleteKey(kCommon);
  LayOutSetupFiles();
  const std::string before = SuiteSnapshot();

  auto run = StartCopy();
  ASSERT_NO_FATAL_FAILURE(Answer(*run, IDS_START_QUESTION, early.startAnswer));
  if (!early.commonKey) {
    ASSERT_NO_FATAL_FAILURE(Answer(*run, IDS_COMMON_KEY_WARNING, uidriver::Answer::Ok));
  }
  ExpectEndsBeforeInput(*run, before);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ModuleLackingEarlyText,
    ::testing::Values(EarlyClose{"StartQuestionAnsweredNo", IDS_START_QUESTION, true, uidriver::Answer::No},
                      EarlyClose{"CommonKeyWarning", IDS_COMMON_KEY_WARNING, false, uidriver::Answer::Yes}),
    RowName<EarlyClose>);

// ---------------------------------------------------------------- the dialog template

TEST_F(DamagedModuleTest, WithoutTheDialogTemplateEndsWithNoWindowAndNothingTouched) {
  ASSERT_NO_FATAL_FAILURE(LayOutDamagedCopy({"DialogTemplate", Part::DialogTemplate, IDD_STANDARD_DIALOG}));
  const std::string before = LayOutPalSuiteWithSetupFiles();

  auto run = StartCopy();
  Ending ending = WaitForEnd(*run);

  ASSERT_TRUE(ending.exitCode.has_value()) << "still running without its dialog";
  EXPECT_EQ(*ending.exitCode, 0u);
  EXPECT_FALSE(ending.anyWindowShown);
  EXPECT_EQ(SuiteSnapshot(), before);
}

}  // namespace
}  // namespace vsflip::e2e
