// Two switches at once on one machine: the dialog's OK and a `vsflipcmd set`
// started while the dialog's switch waits for a held setup file. The second
// waits for the first and goes on from what it then finds, so every part
// ends on the second's standard and each report is true. A switch held up
// past the wait changes nothing and says so; the dialog stays open for
// another try.

#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/switch_lock.h"
#include "platform/win32/win32_switch_lock.h"
#include "res/resource.h"
#include "tests/e2e/console_program.h"
#include "tests/e2e/file_faults.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/switching.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/poll.h"
#include "tools/uidriver/window_search.h"

namespace vsflip::e2e {
namespace {

using Json = nlohmann::json;
using ConcurrentSwitch = SwitchingTest;

constexpr DWORD kHeldFor = 1600;  // within the ~2 s a held file is waited for
constexpr DWORD kSetStartsAfter = 400;

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(uidriver::FindControl(dialog, id)) != FALSE; }

HWND VisibleMessageBox(const ToolRun& run, uidriver::Millis bound) {
  uidriver::WindowQuery query;
  query.processId = run.ProcessId();
  query.kind = uidriver::WindowKind::MessageBox;
  return uidriver::WaitForWindow(query, bound);
}

std::string MessageText(HWND box) {
  return uidriver::ReadMessageBox(box).value_or(uidriver::MessageBoxContent{}).text;
}

TEST_F(ConcurrentSwitch, SetStartedDuringTheDialogsSwitchWaitsAndBothReportTrue) {
  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  const Values palSuite = SuiteValues();
  // Held as a scanner holds it (others may read it, not replace it), so
  // that the second switch can read everything while the first waits.
  auto held = std::make_unique<HeldOpenFile>(SetupFilePaths()[0], FILE_SHARE_READ);
  ASSERT_TRUE(held->Held());
  auto run = Start();
  HWND dialog = PressOkOnNtsc(*run);
  ASSERT_NE(dialog, nullptr);
  const DWORD okAt = GetTickCount();
  // The first setting is written before the setup files: the dialog's
  // switch is under way, and stays as it is while it waits for the file.
  Values midway;
  ASSERT_TRUE(uidriver::PollUntil(uidriver::Millis(kSetStartsAfter), [&] {
    midway = SuiteValues();
    return midway != palSuite;
  })) << "the dialog's switch wrote nothing";

  ConsoleProgramRun set;
  std::thread agent([&] {
    Sleep(kSetStartsAfter);
    set = RunConsoleProgram("set pal --json");
  });
  struct Joined {
    std::thread& thread;
    ~Joined() {
      if (thread.joinable()) thread.join();
    }
  } joined{agent};
  Sleep(kHeldFor - (GetTickCount() - okAt));
  EXPECT_EQ(SuiteValues(), midway) << "the set wrote while the dialog's switch ran";
  held.reset();

  // The dialog's switch to NTSC ends whole: no warning, the restart question.
  HWND question = VisibleMessageBox(*run, kBound);
  ASSERT_NE(question, nullptr) << "no message after the dialog's switch";
  EXPECT_EQ(MessageText(question), texts_.Text(IDS_RESTART_QUESTION)) << "the dialog's switch was not whole";
  agent.join();

  // The set waited, then switched every part from NTSC to PAL.
  ASSERT_EQ(set.exitCode, std::optional<DWORD>(0)) << set.err << set.out;
  const Json report = Json::parse(set.out, nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << set.out;
  EXPECT_EQ(report["complete"], true);
  EXPECT_EQ(report["changed"], true);
  EXPECT_TRUE(report["error"].is_null());
  for (const Json& part : report["settings"]) EXPECT_NE(part["outcome"], "failed") << part.dump();
  ASSERT_EQ(report["setupFiles"].size(), 3u);
  for (const Json& file : report["setupFiles"]) EXPECT_EQ(file["outcome"], "switched") << file.dump();

  ASSERT_TRUE(uidriver::AnswerMessageBox(question, uidriver::Answer::No));
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));

  // Every part agrees on PAL, as a switch of the PAL suite to NTSC and back leaves it.
  EXPECT_EQ(SuiteValues(), SwitchedSuite(false));
  EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(false));
  const ConsoleProgramRun status = RunConsoleProgram("status --json");
  EXPECT_EQ(status.exitCode, std::optional<DWORD>(0)) << status.out;
  const Json agreed = Json::parse(status.out, nullptr, false);
  EXPECT_EQ(agreed["agree"], true) << status.out;
  EXPECT_EQ(agreed["standard"], "PAL") << status.out;
}

// The lock held here, past the wait of both programs: neither writes; the
// dialog says so in its own language and stays open, and OK then switches
// once the lock is free.
TEST_F(ConcurrentSwitch, PastTheWaitNothingChangesAndTheDialogStaysOpen) {
  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  const Values valuesBefore = SuiteValues();
  const auto filesBefore = ReadSetupFiles();
  Win32SwitchLock otherSwitch;
  ASSERT_TRUE(otherSwitch.Acquire(std::chrono::milliseconds(0)).Held());
  const uidriver::Millis pastTheWait = kSwitchLockWait + kBound;

  auto run = Start();
  HWND dialog = PressOkOnNtsc(*run);
  ASSERT_NE(dialog, nullptr);
  const DWORD okAt = GetTickCount();
  ConsoleProgramRun set;
  std::thread agent([&] { set = RunConsoleProgram("set ntsc --json --msi-exit-codes", {}, pastTheWait); });

  HWND refusal = VisibleMessageBox(*run, pastTheWait);
  agent.join();
  ASSERT_NE(refusal, nullptr) << "no message from the dialog";
  EXPECT_GE(GetTickCount() - okAt, static_cast<DWORD>(kSwitchLockWait.count()) - 100) << "it did not wait";
  EXPECT_EQ(MessageText(refusal), texts_.Text(IDS_ANOTHER_SWITCH));
  EXPECT_EQ(set.exitCode, std::optional<DWORD>(8)) << set.err << set.out;
  const Json report = Json::parse(set.out, nullptr, false);
  EXPECT_NE(report["error"].get<std::string>().find("Another switch of the television standard is running"),
            std::string::npos)
      << set.out;
  EXPECT_EQ(report["exitCode"], 8);
  EXPECT_EQ(SuiteValues(), valuesBefore);
  EXPECT_EQ(ReadSetupFiles(), filesBefore);

  ASSERT_TRUE(uidriver::AnswerMessageBox(refusal, uidriver::Answer::Ok));
  ASSERT_TRUE(uidriver::WaitForWindowGone(refusal, kBound));
  ASSERT_TRUE(uidriver::PollUntil(kBound, [&] { return Enabled(dialog, IDOK); })) << "the dialog did not come back";
  EXPECT_NE(SendMessageW(uidriver::FindControl(dialog, IDC_RADIO_NTSC), BM_GETCHECK, 0, 0), BST_UNCHECKED)
      << "the choice was not kept";

  otherSwitch.Release();
  ASSERT_TRUE(uidriver::Click(dialog, IDOK));
  HWND question = VisibleMessageBox(*run, kBound);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(MessageText(question), texts_.Text(IDS_RESTART_QUESTION));
  ASSERT_TRUE(uidriver::AnswerMessageBox(question, uidriver::Answer::No));
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
  EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(true));
}

}  // namespace
}  // namespace vsflip::e2e
