// The harness's own start of a process: CreateProcess's error is what the
// case reports, and a start that fails is tried once more.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/e2e/ansi_text.h"
#include "tests/e2e/build_folder.h"
#include "tests/e2e/process_start.h"

namespace vsflip::e2e {
namespace {

// A small program of the build that ends at once when given no argument.
std::wstring AnyProgram() { return FromAnsi(BuildFolder() + "\\vsflip_console_interrupt.exe"); }

TEST(HarnessStart, KeepsCreateProcessErrorAfterTryingTwice) {
  const std::wstring missing = FreshScratchFolder(L"harness-start") + L"\\missing.exe";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  StartedProcess started;
  const DWORD before = GetTickCount();
  EXPECT_FALSE(StartProcess(missing, L"\"" + missing + L"\"", false, CREATE_NO_WINDOW, nullptr, startup, started));
  EXPECT_EQ(started.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_GE(GetTickCount() - before, 400u) << "not tried again after a pause";
}

// The program appears only after the first try failed: the second starts it.
TEST(HarnessStart, AStartThatFailedOnceIsTriedAgain) {
  const std::wstring late = FreshScratchFolder(L"harness-start") + L"\\late.exe";
  std::thread appear([&] {
    Sleep(150);
    CopyFileW(AnyProgram().c_str(), late.c_str(), FALSE);
  });
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  StartedProcess started;
  const bool ok = StartProcess(late, L"\"" + late + L"\"", false, CREATE_NO_WINDOW, nullptr, startup, started);
  appear.join();
  ASSERT_TRUE(ok) << "error " << started.error;
  EXPECT_EQ(started.error, 0u);
  EXPECT_EQ(WaitForSingleObject(started.process.Get(), 10000), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace vsflip::e2e
