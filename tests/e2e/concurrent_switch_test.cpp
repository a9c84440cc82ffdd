// Two switches at once on one machine: the dialog's OK and a `vsflipcmd set`
// started while the dialog's switch waits for a held setup file. The second
// waits for the first and goes on from what it then finds, so every part
// ends on the second's standard and each report is true. A switch held up
// past the wait changes nothing and says so; the dialog stays open for
// another try.

#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sddl.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/switch_lock.h"
#include "platform/win32/win32_switch_lock.h"
#include "res/resource.h"
#include "tests/e2e/console_program.h"
#include "tests/e2e/file_faults.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/switching.h"
#include "tests/e2e/thread_start_fault.h"
#include "tools/uidriver/controls.h"
#include "tools/uidriver/poll.h"
#include "tools/uidriver/window_search.h"

namespace vsflip::e2e {
namespace {

using Json = nlohmann::json;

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

// After OK was refused: the message is answered, the dialog is back with
// NTSC still chosen and OK can be pressed again.
void ExpectDialogBackWithNtsc(HWND refusal, HWND dialog) {
  ASSERT_TRUE(uidriver::AnswerMessageBox(refusal, uidriver::Answer::Ok));
  ASSERT_TRUE(uidriver::WaitForWindowGone(refusal, kBound));
  ASSERT_TRUE(uidriver::PollUntil(kBound, [&] { return Enabled(dialog, IDOK); })) << "the dialog did not come back";
  EXPECT_NE(SendMessageW(uidriver::FindControl(dialog, IDC_RADIO_NTSC), BM_GETCHECK, 0, 0), BST_UNCHECKED)
      << "the choice was not kept";
}

class ConcurrentSwitch : public SwitchingTest {
 protected:
  // OK pressed again once the lock is free: the whole switch, the restart
  // question answered No.
  void OkSwitchesToNtsc(ToolRun& run, HWND dialog) {
    ASSERT_TRUE(uidriver::Click(dialog, IDOK));
    HWND question = VisibleMessageBox(run, kBound);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageText(question), m_texts.Text(IDS_RESTART_QUESTION));
    ASSERT_TRUE(uidriver::AnswerMessageBox(question, uidriver::Answer::No));
    EXPECT_EQ(WaitForEnd(run).exitCode, std::optional<DWORD>(0));
    EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
    EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(true));
  }
};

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
  // Held for kHeldFor from OK, or not a moment longer where a busy machine
  // took that long already (unsigned, the difference would wrap to weeks).
  const DWORD elapsed = GetTickCount() - okAt;
  Sleep(elapsed < kHeldFor ? kHeldFor - elapsed : 0);
  EXPECT_EQ(SuiteValues(), midway) << "the set wrote while the dialog's switch ran";
  held.reset();

  // The dialog's switch to NTSC ends whole: no warning, the restart question.
  HWND question = VisibleMessageBox(*run, kBound);
  ASSERT_NE(question, nullptr) << "no message after the dialog's switch";
  EXPECT_EQ(MessageText(question), m_texts.Text(IDS_RESTART_QUESTION)) << "the dialog's switch was not whole";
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
  ASSERT_TRUE(otherSwitch.Acquire(std::chrono::milliseconds(0), WaitsForOthers()).Held());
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
  EXPECT_EQ(MessageText(refusal), m_texts.Text(IDS_ANOTHER_SWITCH));
  EXPECT_EQ(set.exitCode, std::optional<DWORD>(8)) << set.err << set.out;
  const Json report = Json::parse(set.out, nullptr, false);
  EXPECT_NE(report["error"].get<std::string>().find(
                "The switch lock was still held after 30 seconds: another switch of the television standard is "
                "running on this computer, or another program holds the name of the switch lock"),
            std::string::npos)
      << set.out;
  EXPECT_EQ(report["exitCode"], 8);
  EXPECT_EQ(SuiteValues(), valuesBefore);
  EXPECT_EQ(ReadSetupFiles(), filesBefore);

  ASSERT_NO_FATAL_FAILURE(ExpectDialogBackWithNtsc(refusal, dialog));

  otherSwitch.Release();
  OkSwitchesToNtsc(*run, dialog);
}

// Any program may make the lock's name first. One that makes it with a DACL
// granting nobody anything keeps every switch out, though the caller passed
// the access check: `set` and the dialog say that another program holds the
// name, advise no elevation, and change nothing.
TEST_F(ConcurrentSwitch, NameHeldByAnotherProgramNothingChanges) {
  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  const Values valuesBefore = SuiteValues();
  const auto filesBefore = ReadSetupFiles();
  PSECURITY_DESCRIPTOR made = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1, &made, nullptr));
  SECURITY_ATTRIBUTES grantsNothing{sizeof grantsNothing, made, FALSE};
  const UniqueKernelHandle squatter(CreateMutexW(&grantsNothing, FALSE, kSwitchLockName));
  LocalFree(made);
  ASSERT_TRUE(squatter.Valid()) << GetLastError();
  const std::string explained =
      "The switch lock could not be opened (Windows error 5): another program holds the name of the switch lock "
      "(Global\\vsflip-switch-7d1c4b52-95e3-4f0a-9b8e-3c2f6a41d0e9), an unfinished switch or something else. A "
      "restart of Windows frees the name; should the switch still be refused right after one, a program started "
      "with Windows holds it. Nothing was changed.";

  const ConsoleProgramRun text = RunConsoleProgram("set ntsc");
  EXPECT_EQ(text.exitCode, std::optional<DWORD>(8)) << text.err << text.out;
  EXPECT_EQ(text.out, "");
  EXPECT_EQ(text.err, explained + "\n");
  const ConsoleProgramRun json = RunConsoleProgram("set ntsc --json --msi-exit-codes");
  EXPECT_EQ(json.exitCode, std::optional<DWORD>(8)) << json.err << json.out;
  const Json report = Json::parse(json.out, nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << json.out;
  EXPECT_EQ(report["error"], explained);
  EXPECT_EQ(report["exitCode"], 8);
  EXPECT_EQ(report["changed"], false);

  auto run = Start();
  HWND dialog = PressOkOnNtsc(*run);
  ASSERT_NE(dialog, nullptr);
  HWND refusal = VisibleMessageBox(*run, kBound);
  ASSERT_NE(refusal, nullptr) << "no message from the dialog";
  EXPECT_EQ(MessageText(refusal), m_texts.Text(IDS_ANOTHER_SWITCH));
  ASSERT_NO_FATAL_FAILURE(ExpectDialogBackWithNtsc(refusal, dialog));
  ASSERT_TRUE(uidriver::Click(dialog, IDCANCEL));
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(SuiteValues(), valuesBefore);
  EXPECT_EQ(ReadSetupFiles(), filesBefore);
}

// A dialog that can start no thread switches on its window's thread, which
// must keep answering Windows: it only tries the lock, and when another
// switch holds it says so at once instead of after the wait. With the lock
// free, OK then switches there.
TEST_F(ConcurrentSwitch, WithoutAWorkerAHeldLockIsRefusedAtOnce) {
  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  const Values valuesBefore = SuiteValues();
  Win32SwitchLock otherSwitch;
  ASSERT_TRUE(otherSwitch.Acquire(std::chrono::milliseconds(0), WaitsForOthers()).Held());

  auto run = Start();
  HWND dialog = OpenDialog(*run);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(FailThreadStarts(run->ProcessId())) << GetLastError();
  ASSERT_TRUE(uidriver::Click(dialog, IDC_RADIO_NTSC));
  ASSERT_TRUE(uidriver::Click(dialog, IDOK));
  const DWORD okAt = GetTickCount();
  HWND refusal = VisibleMessageBox(*run, kBound);
  ASSERT_NE(refusal, nullptr) << "no message from the dialog";
  // A wait of a tenth of kSwitchLockWait would already be one.
  EXPECT_LT(GetTickCount() - okAt, static_cast<DWORD>(kSwitchLockWait.count() / 10)) << "it waited";
  EXPECT_EQ(MessageText(refusal), m_texts.Text(IDS_ANOTHER_SWITCH));
  EXPECT_EQ(SuiteValues(), valuesBefore);
  ASSERT_NO_FATAL_FAILURE(ExpectDialogBackWithNtsc(refusal, dialog));

  otherSwitch.Release();
  OkSwitchesToNtsc(*run, dialog);
}

}  // namespace
}  // namespace vsflip::e2e
