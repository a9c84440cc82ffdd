// A setup file held open by another process: Windows-only, since POSIX files
// have no share modes. Held for a moment, as a virus scanner holds it, it is
// waited for; held longer, it keeps its old text and no temporary file
// stays, whether the holder lets others read it or not.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/win32/win32_file_system.h"
#include "setupfile/setup_file.h"
#include "setupfile/setup_files.h"
#include "tests/cases/file_lab.h"
#include "tests/cases/setup_file_printers.h"
#include "win32/unique_handle.h"

namespace vsflip::test {
namespace {

using Handle = UniqueKernelHandle;

std::string BesideThisProgram(const char* name) {
  char path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

// Another process with the file open, for as long as this object lives.
class Holder {
 public:
  Holder(const std::string& path, const char* sharing) {
    std::string id = std::to_string(GetCurrentProcessId());
    std::string readyName = "vsflip-holder-ready-" + id, stopName = "vsflip-holder-stop-" + id;
    m_ready = std::make_unique<Handle>(CreateEventA(nullptr, TRUE, FALSE, readyName.c_str()));
    m_stop = std::make_unique<Handle>(CreateEventA(nullptr, TRUE, FALSE, stopName.c_str()));
    std::string command = "\"" + BesideThisProgram("vsflip_file_holder.exe") + "\" \"" + path + "\" " + sharing +
                          " " + readyName + " " + stopName;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
      ADD_FAILURE() << "cannot start the holder: " << GetLastError();
      return;
    }
    Handle thread(info.hThread);
    m_process = std::make_unique<Handle>(info.hProcess);
    HANDLE either[] = {m_ready->Get(), m_process->Get()};
    m_holding = WaitForMultipleObjects(2, either, FALSE, 30000) == WAIT_OBJECT_0;
  }

  ~Holder() {
    if (!m_process) return;
    SetEvent(m_stop->Get());
    if (WaitForSingleObject(m_process->Get(), 30000) != WAIT_OBJECT_0) TerminateProcess(m_process->Get(), 1);
  }

  bool holding() const { return m_holding; }

 private:
  std::unique_ptr<Handle> m_ready, m_stop, m_process;
  bool m_holding = false;
};

class SetupFileInUse : public ::testing::Test {
 protected:
  SetupFileInUse() : m_lab(MakeFileLab()) {
    std::string windowsDirectory;
    EXPECT_EQ(m_lab->Port().WindowsDirectory(windowsDirectory), FileStatus::Ok);
    m_path = SetupFilePaths(windowsDirectory, kWesternCodePage)[0];
    m_lab->Put(m_path, m_original);
  }

  std::string Get(const std::string& path) {
    bool exists = false;
    std::string bytes = m_lab->Get(path, exists);
    return exists ? bytes : "<missing>";
  }

  std::unique_ptr<FileLab> m_lab;
  const std::string m_original = "VideoStandard=\"PAL\"\r\n";
  std::string m_path;
  WaitsForOthers m_waits;
};

TEST_F(SetupFileInUse, HeldWithoutSharingIsSkipped) {
  {
    Holder holder(m_path, "none");
    ASSERT_TRUE(holder.holding());
    PatchReport report = PatchSetupFile(m_lab->Port(), m_waits, m_path, true);
    EXPECT_EQ(report.outcome, PatchOutcome::NotOpened);
    EXPECT_EQ(report.status, FileStatus::InUse);
  }
  EXPECT_EQ(Get(m_path), m_original);
  EXPECT_EQ(Get(m_path + kBackupSuffix), "<missing>");
  EXPECT_EQ(Get(m_path + kTempSuffix), "<missing>");
}

// A scanner lets others read the file but not delete it: Windows then
// refuses to put the new text in its place with access denied, not with a
// sharing violation, and that too is waited for.
TEST_F(SetupFileInUse, HeldForReadingForAMomentIsWaitedFor) {
  auto holder = std::make_unique<Holder>(m_path, "read");
  ASSERT_TRUE(holder->holding());
  std::thread release([&] {
    Sleep(700);
    holder.reset();
  });
  PatchReport report = PatchSetupFile(m_lab->Port(), m_waits, m_path, true);
  release.join();
  EXPECT_EQ(report.outcome, PatchOutcome::Rewritten) << ToString(report.status);
  EXPECT_EQ(Get(m_path), "VideoStandard=\"NTSC\"\r\n");
  EXPECT_EQ(Get(m_path + kBackupSuffix), m_original);
  EXPECT_EQ(Get(m_path + kTempSuffix), "<missing>");
}

TEST_F(SetupFileInUse, HeldForReadingKeepsItsText) {
  {
    Holder holder(m_path, "read");
    ASSERT_TRUE(holder.holding());
    PatchReport report = PatchSetupFile(m_lab->Port(), m_waits, m_path, true);
    EXPECT_EQ(report.outcome, PatchOutcome::ReplaceFailed);
    EXPECT_EQ(report.status, FileStatus::AccessDenied);
    EXPECT_EQ(Get(m_path), m_original);
    EXPECT_EQ(Get(m_path + kTempSuffix), "<missing>");
  }
  EXPECT_EQ(Get(m_path + kBackupSuffix), m_original);
  // Once the file is free again, the next switch goes through.
  EXPECT_EQ(PatchSetupFile(m_lab->Port(), m_waits, m_path, true).outcome, PatchOutcome::Rewritten);
  EXPECT_EQ(Get(m_path), "VideoStandard=\"NTSC\"\r\n");
}

}  // namespace
}  // namespace vsflip::test
