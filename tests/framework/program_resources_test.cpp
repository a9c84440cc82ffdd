// What the built program and its resource module carry: the IDs the program
// and the suite's tooling rely on, the window icon in the sizes Windows
// asks for, the manifest and the version records. The languages of the
// module: languages_test.cpp.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/cstring.h"
#include "framework/resource_module.h"
#include "res/resource.h"

namespace vsflip::test {
namespace {

class ResourceModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CResourceModule module = CResourceModule::LoadBesideProgram(L"vsflipR.dll");
    ASSERT_TRUE(module) << "vsflipR.dll is built beside the tests";
    SetResourceModule(std::move(module));
  }
  // Later tests look up this program's own resources again.
  void TearDown() override { SetResourceModule(CResourceModule()); }
};

TEST_F(ResourceModuleTest, HasEveryString) {
  for (UINT id = IDS_RESTART_QUESTION; id <= IDS_LAST_STRING; ++id) {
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
    m_program = CResourceModule::LoadBesideProgram(L"vsflip.exe");
    ASSERT_TRUE(m_program) << "vsflip.exe is built beside the tests";
    m_module = CResourceModule::LoadBesideProgram(L"vsflipR.dll");
    ASSERT_TRUE(m_module);
  }
  CResourceModule m_program;
  CResourceModule m_module;
};

TEST_F(ProgramFileTest, BothCarryTheIconInEverySizeWindowsAsksFor) {
  const std::set<int> expected = {16, 24, 32, 48, 256};
  EXPECT_EQ(IconSizes(m_program.Get()), expected);
  EXPECT_EQ(IconSizes(m_module.Get()), expected);
}

// The full path of `fileName` in the folder of the test program.
std::string BesideTests(const char* fileName) {
  char path[MAX_PATH * 4] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path, length);
  return folder.substr(0, folder.rfind('\\') + 1) + fileName;
}

std::string Manifest(HMODULE program) {
  HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
  if (found == nullptr) return {};
  const char* text = static_cast<const char*>(LockResource(LoadResource(program, found)));
  return std::string(text, SizeofResource(program, found));
}

#define VSFLIP_TEST_STRINGIFY(x) #x
#define VSFLIP_TEST_TEXT(x) VSFLIP_TEST_STRINGIFY(x)

// Administrator rights, or Windows would send the writes to HKLM\SOFTWARE and
// the Windows directory into a per-user store; visual styles; sharp text at
// every scale; the systems it was made for; the project's version.
TEST_F(ProgramFileTest, ManifestAsksForWhatTheProgramNeeds) {
  const std::string manifest = Manifest(m_program.Get());
  ASSERT_FALSE(manifest.empty());
  const char* const required[] = {
      "<requestedExecutionLevel level=\"requireAdministrator\" uiAccess=\"false\"/>",
      "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
      ">true</dpiAware>",
      ">PerMonitorV2, System</dpiAwareness>",
      "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",  // Windows 7
      "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",  // 8
      "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",  // 8.1
      "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // 10 and 11
      "name=\"Vsflip.VideoStandard\" version=\"" VSFLIP_TEST_TEXT(VSFLIP_TEST_VERSION_MAJOR) "." VSFLIP_TEST_TEXT(
          VSFLIP_TEST_VERSION_MINOR) "." VSFLIP_TEST_TEXT(VSFLIP_TEST_VERSION_PATCH) ".0\"",
  };
  for (const char* part : required) EXPECT_NE(manifest.find(part), std::string::npos) << part;
}

// A manifest that Windows cannot read keeps the program from starting at all.
TEST_F(ProgramFileTest, ManifestIsOneTheSystemAccepts) {
  std::string program = BesideTests("vsflip.exe");
  ACTCTXA context = {};
  context.cbSize = sizeof context;
  context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  context.lpSource = program.c_str();
  context.lpResourceName = MAKEINTRESOURCEA(1);
  HANDLE activation = CreateActCtxA(&context);
  EXPECT_NE(activation, INVALID_HANDLE_VALUE) << GetLastError();
  if (activation != INVALID_HANDLE_VALUE) ReleaseActCtx(activation);
}

// The version record of `fileName` beside the tests.
class VersionRecord {
 public:
  explicit VersionRecord(const char* fileName) {
    std::string file = BesideTests(fileName);
    DWORD ignored = 0;
    m_data.resize(GetFileVersionInfoSizeA(file.c_str(), &ignored));
    if (!m_data.empty() && !GetFileVersionInfoA(file.c_str(), 0, static_cast<DWORD>(m_data.size()), m_data.data())) {
      m_data.clear();
    }
  }

  /// The four numbers of the file version and of the product version.
  std::vector<int> FixedVersions() const {
    VS_FIXEDFILEINFO* info = nullptr;
    UINT size = 0;
    if (m_data.empty() || !VerQueryValueA(m_data.data(), "\\", reinterpret_cast<void**>(&info), &size)) return {};
    return {HIWORD(info->dwFileVersionMS),    LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
            LOWORD(info->dwFileVersionLS),    HIWORD(info->dwProductVersionMS), LOWORD(info->dwProductVersionMS),
            HIWORD(info->dwProductVersionLS), LOWORD(info->dwProductVersionLS)};
  }

  /// A text field of the US English block; empty when missing.
  std::string Field(const std::string& name) const {
    char* text = nullptr;
    UINT length = 0;
    std::string path = "\\StringFileInfo\\040904b0\\" + name;
    if (m_data.empty() || !VerQueryValueA(m_data.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) ||
        length == 0) {
      return {};
    }
    return std::string(text);
  }

 private:
  std::vector<BYTE> m_data;
};

class VersionRecords : public ::testing::TestWithParam<const char*> {};

TEST_P(VersionRecords, FollowTheProjectVersion) {
  const int major = VSFLIP_TEST_VERSION_MAJOR, minor = VSFLIP_TEST_VERSION_MINOR, patch = VSFLIP_TEST_VERSION_PATCH;
  VersionRecord record(GetParam());
  EXPECT_EQ(record.FixedVersions(), (std::vector<int>{major, minor, patch, 0, major, minor, patch, 0}));
  const std::string text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) + ".0";
  EXPECT_EQ(record.Field("FileVersion"), text);
  EXPECT_EQ(record.Field("ProductVersion"), text);
}

TEST_P(VersionRecords, NameTheMakerTheProductAndTheFile) {
  VersionRecord record(GetParam());
  for (const char* field : {"CompanyName", "ProductName", "FileDescription", "LegalCopyright", "InternalName"}) {
    EXPECT_FALSE(record.Field(field).empty()) << field;
  }
  EXPECT_EQ(record.Field("OriginalFilename"), GetParam());
  EXPECT_EQ(record.Field("ProductName"), VersionRecord("vsflip.exe").Field("ProductName"));
}

INSTANTIATE_TEST_SUITE_P(BothFiles, VersionRecords, ::testing::Values("vsflip.exe", "vsflipR.dll"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                           return std::string(row.param).substr(0, std::string(row.param).find('.'));
                         });

}  // namespace
}  // namespace vsflip::test
