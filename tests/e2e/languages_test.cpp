// The program in the user's language. On a German and on a Japanese system,
// and in Japanese on an English system whose ANSI code page (1252) lacks
// every Japanese character (this test program and the tool it starts run
// under that Unix locale, see CMakeLists.txt), every window shows the
// module's texts of that language whole: compared as the module holds
// them, in UTF-16.

#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e/build_folder.h"
#include "tests/e2e/file_faults.h"
#include "tests/e2e/keyboard_keys.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/tool_test.h"
#include "tests/framework/localized_resources.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/window_search.h"

namespace vsflip::e2e {
namespace {

using vsflip::test::LocalizedDialog;
using vsflip::test::LocalizedString;
using vsflip::test::Utf8;

struct Language {
  std::string name;
  LANGID id;  // of the display language, and of the texts the module has for it
  UINT ansiCodePage;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

std::string TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8(text);
}

// The message text of a message box: its static control 0xFFFF.
std::string MessageOf(HWND box) {
  HWND text = GetDlgItem(box, 0xFFFF);
  return text ? TextOf(text) : std::string();
}

std::vector<HWND> ChildrenOf(HWND window) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

INT_PTR CALLBACK IgnoreAll(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class InTheUsersLanguage : public ToolTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // Under any other locale the row would test some other situation.
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), PRIMARYLANGID(GetParam().id));
    ASSERT_EQ(GetACP(), GetParam().ansiCodePage);
    m_module = LoadLibraryExA(ResourceModulePath().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(m_module, nullptr) << ResourceModulePath();
  }
  void TearDown() override {
    if (m_module != nullptr) FreeLibrary(m_module);
    ToolTest::TearDown();
  }

  std::string Expected(UINT id) const {
    std::string text = Utf8(LocalizedString(m_module, GetParam().id, id));
    EXPECT_FALSE(text.empty()) << "string " << id << " is missing in " << GetParam().name;
    return text;
  }

  /// Checks the message box's caption and text, then answers it.
  void ExpectAndAnswer(const ToolRun& run, UINT textId, uidriver::Answer answer) {
    ExpectAndAnswer(run, Expected(textId), answer);
  }
  void ExpectAndAnswer(const ToolRun& run, const std::string& text, uidriver::Answer answer) {
    HWND box = WaitForMessageBox(run);
    ASSERT_NE(box, nullptr) << "waiting for " << text;
    EXPECT_EQ(TextOf(box), Expected(IDS_TITLE));
    EXPECT_EQ(MessageOf(box), text);
    ASSERT_TRUE(uidriver::AnswerMessageBox(box, answer));
    ASSERT_TRUE(uidriver::WaitForWindowGone(box, kBound));
  }

  /// The template's own texts of the language, control by control, with
  /// the note and the Cancel label as the program sets them at start.
  std::vector<std::string> ExpectedControlTexts() const {
    std::vector<std::string> texts;
    const DLGTEMPLATE* dialogTemplate = LocalizedDialog(m_module, GetParam().id, IDD_STANDARD_DIALOG);
    if (dialogTemplate == nullptr) return texts;
    HWND dialog = CreateDialogIndirectParamW(m_module, dialogTemplate, nullptr, IgnoreAll, 0);
    if (dialog == nullptr) return texts;
    for (HWND child : ChildrenOf(dialog)) {
      int id = GetDlgCtrlID(child);
      texts.push_back(id == IDC_NOTE       ? Utf8(LocalizedString(m_module, GetParam().id, IDS_NOTE))
                      : id == IDCANCEL ? Utf8(LocalizedString(m_module, GetParam().id, IDS_CANCEL_TEXT))
                                       : TextOf(child));
    }
    DestroyWindow(dialog);
    return texts;
  }

  HMODULE m_module = nullptr;
};

TEST_P(InTheUsersLanguage, SwitchSpeaksItThroughout) {
  LayOutWholeSuite("PAL");
  auto run = Start();
  ExpectAndAnswer(*run, IDS_START_QUESTION, uidriver::Answer::Yes);

  HWND dialog = WaitForDialog(*run);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog), Expected(IDS_TITLE));
  std::vector<std::string> shown;
  for (HWND child : ChildrenOf(dialog)) shown.push_back(TextOf(child));
  EXPECT_EQ(shown, ExpectedControlTexts());

  // The mnemonic as this language writes it, and Enter for OK.
  ASSERT_TRUE(PressAltWith(dialog, 'n'));
  ASSERT_TRUE(BecomesChecked(dialog, IDC_RADIO_NTSC));
  ASSERT_TRUE(PressKey(dialog, VK_RETURN));
  ExpectAndAnswer(*run, IDS_RESTART_QUESTION, uidriver::Answer::No);
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
}

TEST_P(InTheUsersLanguage, WarningSpeaksIt) {
  // No suite: the common key cannot be opened.
  auto run = Start();
  ExpectAndAnswer(*run, IDS_START_QUESTION, uidriver::Answer::Yes);
  ExpectAndAnswer(*run, IDS_COMMON_KEY_WARNING, uidriver::Answer::Ok);
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
}

TEST_P(InTheUsersLanguage, IncompleteSwitchIsToldInIt) {
  LayOutWholeSuite("PAL");
  LayOutSetupFiles();
  ReadOnlyFile readOnly(SetupFilePaths()[0]);
  auto run = Start();
  ExpectAndAnswer(*run, IDS_START_QUESTION, uidriver::Answer::Yes);
  HWND dialog = WaitForDialog(*run);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(uidriver::Click(dialog, IDOK));
  ExpectAndAnswer(*run, Expected(IDS_SWITCH_INCOMPLETE_WARNING) + "\n\nINF\\ORVANEDVCR.INF: " + Expected(IDS_REASON_READ_ONLY),
                  uidriver::Answer::Ok);
  ExpectAndAnswer(*run, IDS_RESTART_QUESTION, uidriver::Answer::No);
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
}

// Each row runs only under its own locale (CMakeLists.txt).
INSTANTIATE_TEST_SUITE_P(Languages, InTheUsersLanguage,
                         ::testing::Values(Language{"German", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), 1252},
                                           Language{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_NEUTRAL), 932},
                                           Language{"JapaneseOnAWesternSystem",
                                                    MAKELANGID(LANG_JAPANESE, SUBLANG_NEUTRAL), 1252}),
                         RowName<Language>);

}  // namespace
}  // namespace vsflip::e2e
