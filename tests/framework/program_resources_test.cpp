// What the built program and its resource module carry: the IDs the program
// and the suite's tooling rely on, the window icon in the sizes Windows
// asks for, and the project's version.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/cstring.h"
#include "framework/resource_module.h"
#include "res/resource.h"

namespace {

class ResourceModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CResourceModule module = CResourceModule::LoadBesideProgram("vsflipR.dll");
    ASSERT_TRUE(module) << "vsflipR.dll is built beside the tests";
    SetResourceModule(std::move(module));
  }
  // Later tests look up this program's own resources again.
  void TearDown() override { SetResourceModule(CResourceModule()); }
};

TEST_F(ResourceModuleTest, HasEveryString) {
  for (UINT id = IDS_RESTART_QUESTION; id <= IDS_COMMON_KEY_WARNING; ++id) {
    CString text;
    EXPECT_TRUE(text.LoadString(id)) << id;
  }
}

INT_PTR CALLBACK IgnoreAll(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

struct Control {
  int id;
  const char* windowClass;
  LONG type;  // style & BS_TYPEMASK for buttons, -1 for no check
};

TEST_F(ResourceModuleTest, DialogHasEachControlOnceWithItsRole) {
  HWND dialog = CreateDialogParamA(ResourceInstance(), MAKEINTRESOURCEA(IDD_STANDARD_DIALOG), nullptr, IgnoreAll, 0);
  ASSERT_NE(dialog, nullptr) << GetLastError();

  const Control expected[] = {
      {IDOK, "Button", BS_DEFPUSHBUTTON},
      {IDCANCEL, "Button", BS_PUSHBUTTON},
      {IDC_RADIO_NTSC, "Button", BS_AUTORADIOBUTTON},
      {IDC_RADIO_PAL, "Button", BS_AUTORADIOBUTTON},
      {IDC_NOTE, "Static", -1},
  };
  std::multiset<int> ids;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    ids.insert(GetDlgCtrlID(child));
  }
  for (const Control& control : expected) {
    EXPECT_EQ(ids.count(control.id), 1u) << control.id;
    HWND child = GetDlgItem(dialog, control.id);
    if (child == nullptr) continue;
    char windowClass[32] = {};
    GetClassNameA(child, windowClass, sizeof windowClass);
    EXPECT_STRCASEEQ(windowClass, control.windowClass) << control.id;
    if (control.type >= 0) {
      EXPECT_EQ(GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK, control.type) << control.id;
    }
  }
  // The radio buttons can be reached by keyboard.
  for (int id : {IDC_RADIO_NTSC, IDC_RADIO_PAL}) {
    char label[64] = {};
    GetDlgItemTextA(dialog, id, label, sizeof label);
    EXPECT_NE(std::strchr(label, '&'), nullptr) << label;
  }
  DestroyWindow(dialog);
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

TEST_F(ResourceModuleTest, DialogUsesTheShellFont) {
  HRSRC found = FindResourceA(ResourceInstance(), MAKEINTRESOURCEA(IDD_STANDARD_DIALOG), MAKEINTRESOURCEA(5));
  ASSERT_NE(found, nullptr);
  const auto* words = static_cast<const WORD*>(LockResource(LoadResource(ResourceInstance(), found)));
  ASSERT_EQ(words[1], 0xFFFF) << "a DIALOGEX template";
  DWORD style = 0;
  EXPECT_EQ(DialogFont(words, style), L"MS Shell Dlg");
  EXPECT_EQ(style & DS_SHELLFONT, static_cast<DWORD>(DS_SHELLFONT));
}

// The widths of the images of icon group 128 of `module`.
std::set<int> IconSizes(HMODULE module) {
  std::set<int> sizes;
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(IDR_MAINFRAME), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  if (found == nullptr) return sizes;
  const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  WORD count = *reinterpret_cast<const WORD*>(directory + 4);
  for (WORD i = 0; i < count; ++i) {
    BYTE width = directory[6 + 14 * i];
    sizes.insert(width == 0 ? 256 : width);
  }
  return sizes;
}

class ProgramFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = CResourceModule::LoadBesideProgram("vsflip.exe");
    ASSERT_TRUE(program_) << "vsflip.exe is built beside the tests";
    module_ = CResourceModule::LoadBesideProgram("vsflipR.dll");
    ASSERT_TRUE(module_);
  }
  CResourceModule program_;
  CResourceModule module_;
};

TEST_F(ProgramFileTest, BothCarryTheIconInTheStandardSizes) {
  for (HMODULE file : {program_.Get(), module_.Get()}) {
    std::set<int> sizes = IconSizes(file);
    for (int size : {16, 32, 48}) EXPECT_EQ(sizes.count(size), 1u) << size;
  }
}

TEST_F(ProgramFileTest, ProgramAsksForAdministratorRights) {
  HRSRC found = FindResourceA(program_.Get(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr);
  const char* text = static_cast<const char*>(LockResource(LoadResource(program_.Get(), found)));
  std::string manifest(text, SizeofResource(program_.Get(), found));
  EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
}

// The file version of `fileName` beside the tests, as four numbers.
std::vector<int> FileVersion(const char* fileName) {
  char path[MAX_PATH * 4] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path, length);
  std::string file = folder.substr(0, folder.rfind('\\') + 1) + fileName;
  DWORD ignored = 0;
  std::vector<BYTE> data(GetFileVersionInfoSizeA(file.c_str(), &ignored));
  if (data.empty() || !GetFileVersionInfoA(file.c_str(), 0, static_cast<DWORD>(data.size()), data.data())) return {};
  VS_FIXEDFILEINFO* info = nullptr;
  UINT size = 0;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &size)) return {};
  return {HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
          LOWORD(info->dwFileVersionLS)};
}

TEST(ProgramVersion, FollowsTheProjectVersion) {
  const std::vector<int> expected = {VSFLIP_TEST_VERSION_MAJOR, VSFLIP_TEST_VERSION_MINOR, VSFLIP_TEST_VERSION_PATCH, 0};
  EXPECT_EQ(FileVersion("vsflip.exe"), expected);
  EXPECT_EQ(FileVersion("vsflipR.dll"), expected);
}

}  // namespace
