// One whole switch and its result, on the in-memory registry and host files,
// and on the real registry and files of a Wine prefix.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/detect_settings.h"
#include "switching/switch.h"
#include "tests/cases/file_lab.h"
#include "tests/cases/registry_lab.h"
#include "tests/cases/suite_layout.h"
#include "tests/doubles/faulty_file_system.h"
#include "tests/doubles/recording_event_log.h"
#include "tests/doubles/recording_restarter.h"
#include "tests/doubles/scripted_switch_lock.h"

namespace vsflip::test {
namespace {

// Drives Switch from end to end: a test lays out registry values and setup files through the two
// labs, lets DetectSettings record what is there, runs the switch and checks the parts of its
// result. Detection must come after the layout, because the request carries what was found at that
// moment. The fixture also holds the event log, lock and restarter doubles that Switch takes
// through Ports.
class SwitchStandardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_registry = MakeRegistryLab();
    // The lab may stand on the real registry of a Wine prefix, so leftovers of an earlier run are
    // cleared before the test as well as after it.
    m_registry->Clear();
    m_files = MakeFileLab();
    std::string windowsDirectory;
    // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so
    // m_registry has to be set by now.
    ASSERT_EQ(m_files->Port().WindowsDirectory(windowsDirectory), FileStatus::Ok);
    m_paths = SetupFilePaths(windowsDirectory, m_registry->AnsiCodePage());
  }
  void TearDown() override { m_registry->Clear(); }

  // The dialog's OK on what detection finds now.
  SwitchResult SwitchTo(bool ntsc) {
    SwitchRequest request;
    request.ntsc = ntsc;
    request.found = DetectSettings(m_registry->Port(), m_registry->AnsiCodePage());
    Ports ports{m_registry->Port(), m_files->Port(), m_registry->AnsiCodePage(), m_eventLog, m_lock, m_restarter, m_waits};
    return Switch(ports, request);
  }

  std::unique_ptr<RegistryLab> m_registry;
  std::unique_ptr<FileLab> m_files;
  std::array<std::string, 3> m_paths;
  RecordingEventLog m_eventLog;
  ScriptedSwitchLock m_lock;
  RecordingRestarter m_restarter;
  WaitsForOthers m_waits;
};

TEST_F(SwitchStandardTest, WholeSuiteSwitchedIsComplete) {
  for (const SuiteSetting& s : SuiteLayout("PAL")) m_registry->Put(s.keyPath, s.valueName, s.value);
  for (const std::string& path : m_paths) m_files->Put(path, "Mode=\"PAL\"\r\n");

  const SwitchResult result = SwitchTo(true);

  EXPECT_TRUE(result.Complete());
  // Parts 0 to 8 are the nine settings in map order, parts 9 to 11 the three setup files in the
  // order of m_paths.
  ASSERT_EQ(result.parts.size(), 12u);
  for (std::size_t row = 0; row < 9; ++row) {
    EXPECT_EQ(result.parts[row].row, row);
    EXPECT_EQ(result.parts[row].outcome, Outcome::Switched) << row;
  }
  // Index 4 is row 5 of the layout, whose path ends in custom.rdv, so there is no standard to read
  // from it although the part is still switched.
  EXPECT_EQ(result.parts[4].before, PartStandard::None) << "a blank frame of the user's own names no standard";
  EXPECT_EQ(result.parts[1].before, PartStandard::Pal);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(result.parts[9 + i].path, m_paths[i]);
    EXPECT_EQ(result.parts[9 + i].before, PartStandard::Pal);
    EXPECT_EQ(result.parts[9 + i].outcome, Outcome::Switched);
  }
}

// Nothing there is nothing left on the old standard.
TEST_F(SwitchStandardTest, NoSuiteAndNoSetupFilesIsComplete) {
  const SwitchResult result = SwitchTo(false);
  EXPECT_TRUE(result.Complete());
  EXPECT_FALSE(result.Changed());
  for (const PartResult& part : result.parts) EXPECT_EQ(part.outcome, Outcome::NotFound);
}

TEST_F(SwitchStandardTest, ReadOnlySetupFileLeavesTheSwitchIncomplete) {
  m_registry->Put(kCommon, "VideoMode", RegValue::Text("PAL"));
  for (const std::string& path : m_paths) m_files->Put(path, "Mode=\"PAL\"\r\n");
  m_files->SetReadOnly(m_paths[1], true);

  const SwitchResult result = SwitchTo(true);
  // Lifted before the checks, so the read-only mark doesn't outlast the switch it was set for.
  m_files->SetReadOnly(m_paths[1], false);

  EXPECT_FALSE(result.Complete());
  EXPECT_EQ(result.parts[1].outcome, Outcome::Switched);
  EXPECT_EQ(result.parts[9].outcome, Outcome::Switched);
  // Part 10 is 9 + 1, the file at m_paths[1]; part 11 being switched below shows that one failed
  // file doesn't stop the next.
  EXPECT_EQ(result.parts[10].outcome, Outcome::Failed);
  EXPECT_EQ(result.parts[10].failure, Failure::ReadOnly);
  EXPECT_EQ(result.parts[11].outcome, Outcome::Switched);
}

// The driver's setting is written before the setup files are rewritten,
// once, and the suite's settings after; the caller's record stays as it was.
TEST_F(SwitchStandardTest, DriverSettingThenSetupFilesThenSuite) {
  m_registry->Put(kDvcr, "VidFormat", RegValue::Text("PAL"));
  m_registry->Put(kCommon, "VideoMode", RegValue::Text("PAL"));
  for (const std::string& path : m_paths) m_files->Put(path, "Mode=\"PAL\"\r\n");
  SwitchRequest request;
  request.ntsc = true;
  request.found = DetectSettings(m_registry->Port(), m_registry->AnsiCodePage());
  const SettingsRecord found = *request.found;

  // Wraps the lab's file port so that the registry can be looked at in the middle of the switch,
  // when a file is about to be written.
  FaultyFileSystem watched(m_files->Port());
  std::string driverAtStep, suiteAtStep;
  watched.onCall = [&](const std::string& call) {
    // Only the first CreateForWriting call takes the snapshot. The stored driver text isn't empty,
    // so once it is captured later calls return here.
    if (call.rfind("CreateForWriting ", 0) != 0 || !driverAtStep.empty()) return;
    bool exists = false;
    const RegValue driver = m_registry->Get(kDvcr, "VidFormat", exists);
    const RegValue suite = m_registry->Get(kCommon, "VideoMode", exists);
    driverAtStep.assign(driver.data.begin(), driver.data.end());
    suiteAtStep.assign(suite.data.begin(), suite.data.end());
  };
  Ports ports{m_registry->Port(), watched, m_registry->AnsiCodePage(), m_eventLog, m_lock, m_restarter, m_waits};
  const SwitchResult result = Switch(ports, request);

  EXPECT_TRUE(result.Complete());
  // The length 5 takes in the terminating zero that is stored with the text; likewise 4 for PAL
  // below.
  EXPECT_EQ(driverAtStep, std::string("NTSC", 5));
  EXPECT_EQ(suiteAtStep, std::string("PAL", 4));
  int replaces = 0;
  // Searching backwards from position 0 can match only at the start, so this adds 1 for a call
  // that begins with "Replace " and 0 otherwise.
  for (const std::string& call : watched.Calls()) replaces += call.rfind("Replace ", 0) == 0;
  EXPECT_EQ(replaces, 3) << "each setup file rewritten once";
  EXPECT_EQ(request.found->m_strBlankFrame2, found.m_strBlankFrame2);
  EXPECT_EQ(request.found->m_bNtsc, found.m_bNtsc);
}

}  // namespace
}  // namespace vsflip::test
