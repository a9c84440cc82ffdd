// The Windows directory as the real adapter gives it: in the ANSI code page,
// byte for byte what GetWindowsDirectoryA gives, and refused when one of its
// characters has no exact form there, so the setup-file step is skipped
// instead of aimed at a path with '?' in it. The wide directory is given to
// the adapter as the system would give it; the conversion is the product's.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/win32_file_system.h"
#include "setupfile/setup_files.h"
#include "tests/doubles/faulty_file_system.h"

namespace vsflip::test {
namespace {

TEST(Win32WindowsDirectory, IsWhatTheAnsiCallGives) {
  char expected[MAX_PATH + 1] = {};
  UINT length = GetWindowsDirectoryA(expected, MAX_PATH);
  ASSERT_GT(length, 0u);
  std::string path;
  ASSERT_EQ(Win32FileSystem().WindowsDirectory(path), FileStatus::Ok);
  EXPECT_EQ(path, std::string(expected, length));
}

TEST(Win32WindowsDirectory, OnlyOneTheCodePageHoldsExactlyIsGiven) {
  ASSERT_EQ(GetACP(), 1252u) << "the rows are written for code page 1252";
  const struct {
    const char* name;
    const wchar_t* directory;
    FileStatus status;
    const char* path;
  } cases[] = {
      {"ASCII", L"D:\\WINNT", FileStatus::Ok, "D:\\WINNT"},
      {"drive root", L"C:\\", FileStatus::Ok, "C:\\"},
      {"a letter of code page 1252", L"C:\\Syst\u00e8me", FileStatus::Ok, "C:\\Syst\xe8me"},
      {"Cyrillic", L"C:\\\u041f\u0430\u043f\u043a\u0430", FileStatus::Failed, ""},
      {"a kanji among letters the code page has", L"C:\\Win\u8868", FileStatus::Failed, ""},
      {"a letter with only a look-alike there", L"C:\\\u0101", FileStatus::Failed, ""},
  };
  for (const auto& c : cases) {
    std::string path;
    EXPECT_EQ(Win32FileSystem(c.directory).WindowsDirectory(path), c.status) << c.name;
    EXPECT_EQ(path, c.path) << c.name;
  }
}

TEST(Win32WindowsDirectory, OneTheCodePageLacksSkipsTheSetupFiles) {
  ASSERT_EQ(GetACP(), 1252u);
  Win32FileSystem files(L"C:\\\u041f\u0430\u043f\u043a\u0430");
  FaultyFileSystem watched(files);
  PatchSetupFiles(watched, WaitsForOthers(), true, Win32CodePage());
  EXPECT_EQ(watched.Calls(), std::vector<std::string>{"WindowsDirectory"});
}

}  // namespace
}  // namespace vsflip::test
