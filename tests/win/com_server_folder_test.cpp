// Which registered server paths give a folder to search for the server's
// parts: only absolute ones, since a relative folder would be looked for
// from wherever the program happens to run.

#include <gtest/gtest.h>

#include <string>

#include "app/com_server_folder.h"

namespace vsflip {
namespace {

TEST(FolderOfAbsolutePath, OnlyAbsolutePathsGiveTheirFolder) {
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
  } rows[] = {
      {L"C:\\Program Files (x86)\\Orvane\\Telvio\\suiteserver.dll", L"C:\\Program Files (x86)\\Orvane\\Telvio"},
      {L"d:/suite/server.dll", L"d:/suite"},
      {L"C:\\server.dll", L"C:\\"},
      {L"\\\\host\\share\\suite\\server.dll", L"\\\\host\\share\\suite"},
      {L"\\\\host\\share\\server.dll", L"\\\\host\\share"},
      {L"server.dll", L""},
      {L"suite\\server.dll", L""},
      {L"..\\suite\\server.dll", L""},
      {L"\\suite\\server.dll", L""},  // the current drive's root
      {L"C:server.dll", L""},         // the drive's current folder
      {L"C:\\suite\\", L""},          // a folder, not a file
      {L"\\\\host\\server.dll", L""},  // no share
      {L"\\\\\\share\\server.dll", L""},
      {L"", L""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(row.path)));
    EXPECT_EQ(FolderOfAbsolutePath(row.path), row.folder);
  }
}

}  // namespace
}  // namespace vsflip
