// The program takes its resource module only from its own folder: without
// it, the run ends at once, and a module of the same name elsewhere on the
// search path is never used. A folder named in a script the ANSI code page
// lacks serves as well as any.

#include "res/resource.h"
#include "tests/e2e/build_folder.h"
#include "tests/e2e/environment.h"
#include "tests/e2e/suite_server_log.h"
#include "tests/e2e/tool_test.h"
#include "tools/uidriver/controls.h"

namespace vsflip::e2e {
namespace {

struct Planting {
  const char* name;
  bool inWorkingFolder;  // a vsflipR.dll in the program's current directory
  bool onPath;           // a vsflipR.dll in a folder on PATH
};

void PrintTo(const Planting& row, std::ostream* out) { *out << row.name; }

class ResourceModuleMissing : public ToolTest, public ::testing::WithParamInterface<Planting> {};

TEST_P(ResourceModuleMissing, EndsAtOnceWithoutAnyWindowOrServerCall) {
  const Planting& planting = GetParam();
  // With the suite server registered, "nothing else happens" covers its call too.
  ASSERT_HRESULT_SUCCEEDED(RegisterSuiteServer(SuiteServerPath()));
  LayOutWholeSuite("PAL");

  std::string programFolder = FreshScratchFolder("program-alone");
  ASSERT_TRUE(CopyInto(ToolPath(), programFolder));
  std::string workingFolder = FreshScratchFolder("working-folder");
  std::string pathFolder = FreshScratchFolder("on-path");
  // The planted modules are the real one, so a run that picked one up would
  // show the dialog.
  if (planting.inWorkingFolder) {
    ASSERT_TRUE(CopyInto(ResourceModulePath(), workingFolder));
  }
  if (planting.onPath) {
    ASSERT_TRUE(CopyInto(ResourceModulePath(), pathFolder));
  }
  ScopedVariable path("PATH", pathFolder + ";" + GetVariable("PATH").value_or(""));

  ToolRun run(programFolder + "\\vsflip.exe", workingFolder);
  ASSERT_TRUE(run.Started());
  Ending ending = WaitForEnd(run);

  EXPECT_FALSE(ending.anyWindowShown);
  ASSERT_TRUE(ending.exitCode.has_value()) << "still running";
  EXPECT_EQ(*ending.exitCode, 0u);
  EXPECT_TRUE(ReadRecordedCalls(m_serverLogPath).empty());
}

INSTANTIATE_TEST_SUITE_P(Plantings, ResourceModuleMissing,
                         ::testing::Values(Planting{"NowhereElse", false, false},
                                           Planting{"InWorkingFolder", true, false},
                                           Planting{"OnPath", false, true}),
                         RowName<Planting>);

// The other side of the cases above: a copy of the program with its module
// beside it runs from any folder.
TEST_F(ToolTest, CopyWithItsModuleBesideItRuns) {
  LayOutWholeSuite("PAL");
  std::string programFolder = FreshScratchFolder("program-with-module");
  ASSERT_TRUE(CopyInto(ToolPath(), programFolder));
  ASSERT_TRUE(CopyInto(ResourceModulePath(), programFolder));

  ToolRun run(programFolder + "\\vsflip.exe", FreshScratchFolder("working-folder"));
  ASSERT_TRUE(run.Started());
  HWND dialog = OpenDialog(run);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(uidriver::Click(dialog, IDCANCEL));
  EXPECT_EQ(WaitForEnd(run).exitCode, std::optional<DWORD>(0));
}

struct FolderName {
  const char* name;
  const wchar_t* folder;
};

void PrintTo(const FolderName& row, std::ostream* out) { *out << row.name; }

class ProgramInAFolderNamed : public ToolTest, public ::testing::WithParamInterface<FolderName> {};

// Code page 1252 lacks the Cyrillic letters, code page 932 the accented one:
// under either (CMakeLists.txt) one row names a folder that an 8-bit path
// would turn into question marks.
TEST_P(ProgramInAFolderNamed, FindsItsModuleThere) {
  LayOutWholeSuite("PAL");
  std::wstring programFolder = FreshScratchFolder(std::wstring(GetParam().folder));
  ASSERT_TRUE(CopyInto(ToolPath(), programFolder));
  ASSERT_TRUE(CopyInto(ResourceModulePath(), programFolder));

  ToolRun run(programFolder + L"\\vsflip.exe");
  ASSERT_TRUE(run.Started());
  HWND dialog = OpenDialog(run);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(uidriver::Click(dialog, IDCANCEL));
  EXPECT_EQ(WaitForEnd(run).exitCode, std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Folders, ProgramInAFolderNamed,
                         ::testing::Values(FolderName{"Cyrillic", L"\u041f\u0430\u043f\u043a\u0430"},
                                           FolderName{"Accented", L"Caf\u00e9"}),
                         RowName<FolderName>);

}  // namespace
}  // namespace vsflip::e2e
