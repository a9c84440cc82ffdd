// The resource module in each language it speaks: every string, the same
// dialog, texts compiled from the UTF-8 sources into the right UTF-16, and a
// layout in which no text is cut.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/resource_module.h"
#include "res/resource.h"
#include "tests/framework/localized_resources.h"

namespace vsflip::test {
namespace {

struct Language {
  const char* name;
  LANGID id;
  UINT ansiCodePage;  // of a Windows set to this language
  // Two texts with the letters that a wrongly read source would garble.
  const wchar_t* cancel;
  const wchar_t* groupLabel;
};

const Language kLanguages[] = {
    {"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 1252, L"Cancel", L"Television standard"},
    {"German", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), 1252, L"Abbrechen", L"Fernsehnorm"},
    {"French", MAKELANGID(LANG_FRENCH, SUBLANG_NEUTRAL), 1252, L"Annuler", L"Norme de t\u00e9l\u00e9vision"},
    {"Spanish", MAKELANGID(LANG_SPANISH, SUBLANG_NEUTRAL), 1252, L"Cancelar", L"Norma de televisi\u00f3n"},
    {"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_NEUTRAL), 932, L"\u30ad\u30e3\u30f3\u30bb\u30eb",
     L"\u30c6\u30ec\u30d3\u65b9\u5f0f"},
};
const LANGID kEnglish = kLanguages[0].id;

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

std::string LanguageRowName(const ::testing::TestParamInfo<Language>& row) { return row.param.name; }

INT_PTR CALLBACK IgnoreAll(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A hidden instance of the dialog in one language, with the texts the
// program puts in at start.
class LocalizedDialogWindow {
 public:
  LocalizedDialogWindow(HMODULE module, LANGID language) {
    const DLGTEMPLATE* dialogTemplate = LocalizedDialog(module, language, IDD_STANDARD_DIALOG);
    if (dialogTemplate == nullptr) return;
    m_window = CreateDialogIndirectParamW(module, dialogTemplate, nullptr, IgnoreAll, 0);
    if (m_window == nullptr) return;
    SetWindowTextW(m_window, LocalizedString(module, language, IDS_TITLE).c_str());
    SetDlgItemTextW(m_window, IDC_NOTE, LocalizedString(module, language, IDS_NOTE).c_str());
    SetDlgItemTextW(m_window, IDCANCEL, LocalizedString(module, language, IDS_CANCEL_TEXT).c_str());
  }
  ~LocalizedDialogWindow() {
    if (m_window != nullptr) DestroyWindow(m_window);
  }
  LocalizedDialogWindow(const LocalizedDialogWindow&) = delete;
  LocalizedDialogWindow& operator=(const LocalizedDialogWindow&) = delete;

  HWND Get() const { return m_window; }

  std::vector<HWND> Children() const {
    std::vector<HWND> children;
    for (HWND child = GetWindow(m_window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      children.push_back(child);
    }
    return children;
  }

 private:
  HWND m_window = nullptr;
};

std::wstring Text(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

LONG ButtonType(HWND window) {
  return ClassOf(window) == L"Button" ? GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK : -1;
}

class ModuleLanguages : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = CResourceModule::LoadBesideProgram(L"vsflipR.dll");
    ASSERT_TRUE(m_module) << "vsflipR.dll is built beside the tests";
  }
  HMODULE Module() const { return m_module.Get(); }
  CResourceModule m_module;
};

TEST_F(ModuleLanguages, AreTheFiveWithTheirDialogAndStrings) {
  std::set<LANGID> expected;
  for (const Language& language : kLanguages) expected.insert(language.id);
  std::vector<LANGID> dialogs = ResourceLanguages(Module(), MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(IDD_STANDARD_DIALOG));
  std::vector<LANGID> strings =
      ResourceLanguages(Module(), MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(IDS_RESTART_QUESTION / 16 + 1));
  EXPECT_EQ(std::set<LANGID>(dialogs.begin(), dialogs.end()), expected);
  EXPECT_EQ(std::set<LANGID>(strings.begin(), strings.end()), expected);
}

class EveryLanguage : public ModuleLanguages, public ::testing::WithParamInterface<Language> {};

TEST_P(EveryLanguage, HasEveryString) {
  for (UINT id = IDS_RESTART_QUESTION; id <= IDS_LAST_STRING; ++id) {
    EXPECT_FALSE(LocalizedString(Module(), GetParam().id, id).empty()) << "string " << id;
  }
}

TEST_P(EveryLanguage, TextsAreReadAsUtf8) {
  EXPECT_EQ(Utf8(LocalizedString(Module(), GetParam().id, IDS_CANCEL_TEXT)), Utf8(GetParam().cancel));
  LocalizedDialogWindow dialog(Module(), GetParam().id);
  ASSERT_NE(dialog.Get(), nullptr);
  std::vector<std::string> groupLabels;
  for (HWND child : dialog.Children()) {
    if (ButtonType(child) == BS_GROUPBOX) groupLabels.push_back(Utf8(Text(child)));
  }
  EXPECT_EQ(groupLabels, std::vector<std::string>{Utf8(GetParam().groupLabel)});
}

struct ControlShape {
  int id;
  std::wstring windowClass;
  LONG buttonType;
  bool operator==(const ControlShape& other) const {
    return std::tie(id, windowClass, buttonType) == std::tie(other.id, other.windowClass, other.buttonType);
  }
};

void PrintTo(const ControlShape& shape, std::ostream* out) {
  *out << shape.id << " " << Utf8(shape.windowClass) << " " << shape.buttonType;
}

std::vector<ControlShape> Shapes(const LocalizedDialogWindow& dialog) {
  std::vector<ControlShape> shapes;
  for (HWND child : dialog.Children()) shapes.push_back({GetDlgCtrlID(child), ClassOf(child), ButtonType(child)});
  return shapes;
}

TEST_P(EveryLanguage, DialogHasTheSameControlsAsEnglish) {
  LocalizedDialogWindow english(Module(), kEnglish);
  LocalizedDialogWindow localized(Module(), GetParam().id);
  ASSERT_NE(english.Get(), nullptr);
  ASSERT_NE(localized.Get(), nullptr);
  EXPECT_EQ(Shapes(localized), Shapes(english));
}

// The face name of a DIALOGEX template, which follows its menu, class and
// caption (each 0x0000, 0xFFFF and an ordinal, or a string).
std::wstring DialogFont(const WORD* words, DWORD& style) {
  style = *reinterpret_cast<const DWORD*>(words + 6);
  const WORD* p = words + 13;  // after the fixed header of 26 bytes
  for (int field = 0; field < 3; ++field) {
    if (*p == 0xFFFF) {
      p += 2;
    } else {
      while (*p != 0) ++p;
      ++p;
    }
  }
  p += 3;  // point size, weight, italic and character set
  return std::wstring(reinterpret_cast<const wchar_t*>(p));
}

TEST_P(EveryLanguage, DialogUsesTheShellFont) {
  const auto* words = reinterpret_cast<const WORD*>(LocalizedDialog(Module(), GetParam().id, IDD_STANDARD_DIALOG));
  ASSERT_NE(words, nullptr);
  ASSERT_EQ(words[1], 0xFFFF) << "a DIALOGEX template";
  DWORD style = 0;
  EXPECT_EQ(Utf8(DialogFont(words, style)), "MS Shell Dlg");
  EXPECT_EQ(style & DS_SHELLFONT, static_cast<DWORD>(DS_SHELLFONT));
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, ::testing::ValuesIn(kLanguages), LanguageRowName);

// ---------------------------------------------------------------- layout

// The extent of `text` in the window's own font; DT_WORDBREAK wraps it at `width`.
SIZE TextExtent(HWND window, HFONT font, const std::wstring& text, UINT format, int width) {
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, font);
  RECT bounds = {0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, format | DT_CALCRECT);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

SIZE ClientSize(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// Whether each text of the dialog has the room its control gives it, with
// the space the control itself draws in (check mark, frame, border).
void ExpectNoTextCut(const LocalizedDialogWindow& dialog, const char* language) {
  const int checkMark = GetSystemMetrics(SM_CXMENUCHECK) + 2 * GetSystemMetrics(SM_CXEDGE) + 2;
  const int frame = 4 * GetSystemMetrics(SM_CXEDGE);
  for (HWND child : dialog.Children()) {
    const std::wstring text = Text(child);
    if (text.empty()) continue;
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    const SIZE room = ClientSize(child);
    const LONG type = ButtonType(child);
    SIZE needed = {};
    if (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON) {
      needed = TextExtent(child, font, text, DT_SINGLELINE, 0);
      needed.cx += checkMark;
    } else if (type == BS_GROUPBOX) {
      needed = TextExtent(child, font, text, DT_SINGLELINE, 0);
      needed.cx += 2 * frame;
    } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
      needed = TextExtent(child, font, text, DT_SINGLELINE, 0);
      needed.cx += 2 * frame;
      needed.cy += frame;
    } else {
      needed = TextExtent(child, font, text, DT_WORDBREAK, room.cx);
    }
    EXPECT_LE(needed.cx, room.cx) << language << ", control " << GetDlgCtrlID(child) << ": " << Utf8(text);
    EXPECT_LE(needed.cy, room.cy) << language << ", control " << GetDlgCtrlID(child) << ": " << Utf8(text);

    // Inside the dialog.
    RECT place = {};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, dialog.Get(), reinterpret_cast<POINT*>(&place), 2);
    SIZE client = ClientSize(dialog.Get());
    EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.cx && place.bottom <= client.cy)
        << language << ", control " << GetDlgCtrlID(child) << " reaches out of the dialog";
  }

  // The caption, beside the window icon and the minimize and close buttons.
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
  const std::wstring title = Text(dialog.Get());
  SIZE caption = TextExtent(dialog.Get(), captionFont, title, DT_SINGLELINE, 0);
  DeleteObject(captionFont);
  RECT window = {};
  GetWindowRect(dialog.Get(), &window);
  EXPECT_LE(caption.cx + GetSystemMetrics(SM_CXSMICON) + 2 * metrics.iCaptionWidth + 4 * frame,
            window.right - window.left)
      << language << ", caption: " << Utf8(title);
}

// Each language is measured where its users see it: on a system of its code
// page, whose fonts draw its script. The default run covers the languages
// of code page 1252; the run under code page 932 (CMakeLists.txt) Japanese.
TEST_F(ModuleLanguages, NoTextIsCutInTheLanguagesOfThisCodePage) {
  int measured = 0;
  for (const Language& language : kLanguages) {
    if (language.ansiCodePage != GetACP()) continue;
    LocalizedDialogWindow dialog(Module(), language.id);
    ASSERT_NE(dialog.Get(), nullptr) << language.name;
    ExpectNoTextCut(dialog, language.name);
    ++measured;
  }
  EXPECT_GT(measured, 0) << "no language of code page " << GetACP();
}

}  // namespace
}  // namespace vsflip::test
