// The dialog's OK: what it switches is what detection found when the dialog
// opened, whatever happened to the settings before the switch lock was had.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "settings/detect_settings.h"
#include "switching/dialog_switch.h"
#include "tests/host/console_machine.h"

namespace vsflip {
namespace {

using console::Machine;
using test::SuiteLayout;
using test::SuiteSetting;
using test::SwitchedSuiteLayout;
using Holder = test::ScriptedSwitchLock::Holder;

constexpr char kFrames[] = "C:\\Program Files\\Orvane\\Telvio\\Frames\\";

// A PAL suite shown with NTSC chosen, then changed as each row says before
// OK has the lock.
TEST(DialogSwitch, WritesWhatWasFoundWhenTheDialogOpened) {
  const struct {
    const char* name;
    std::vector<SuiteSetting> atOpening;
    Holder holder;
    std::function<void(Machine&)> meanwhile;  // between opening and OK (as the lock's holder, when one)
    std::vector<SuiteSetting> expected;       // the values afterwards, among others
    std::vector<SuiteSetting> absent;         // values that must not exist afterwards
  } rows[] = {
      {"a key created meanwhile is left alone",
       {{test::kCommon, "VideoMode", RegValue::Text("PAL")}},
       Holder::None,
       [](Machine& m) {
         m.registry.PutValue(test::kTirrow, "VideoMode", RegValue::Text("PAL"));
         m.registry.PutValue(test::kQuesso1, "BlankFrameFile", RegValue::Text("D:\\New\\custom.rdv"));
       },
       {{test::kCommon, "VideoMode", RegValue::Text("NTSC")},
        {test::kTirrow, "VideoMode", RegValue::Text("PAL")},
        {test::kQuesso1, "BlankFrameFile", RegValue::Text("D:\\New\\custom.rdv")}},
       {{test::kQuesso1, "VideoMode", {}}}},
      {"a key found then and deleted meanwhile is written again",
       SuiteLayout("PAL"),
       Holder::None,
       [](Machine& m) {
         m.registry.DeleteKey(test::kKorrin);
         m.registry.DeleteKey(test::kQuesso2);
       },
       SwitchedSuiteLayout(true),
       {}},
      {"a blank frame moved meanwhile: the path read at opening",
       SuiteLayout("PAL"),
       Holder::None,
       [](Machine& m) {
         m.registry.PutValue(test::kQuesso2, "BlankFrameFile", RegValue::Text("E:\\Moved\\blank.rdv.pal"));
       },
       {{test::kQuesso2, "BlankFrameFile", RegValue::Text(std::string(kFrames) + "blank.rdv.ntsc")}},
       {}},
      // Another user's `vsflipcmd set pal` after the dialog opened on NTSC:
      // this switch comes last, so its own choice is what stays.
      {"another switch ended while OK waited",
       SuiteLayout("NTSC"),
       Holder::EndsInTime,
       [](Machine& m) { m.LayOutSuite("PAL"); },
       SwitchedSuiteLayout(true),
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Machine m;
    for (const SuiteSetting& s : row.atOpening) m.registry.PutValue(s.keyPath, s.valueName, s.value);
    m.LayOutSetupFiles("A=\"PAL\"\r\n");
    SettingsRecord shown = DetectSettings(m.registry, m.codePage);
    shown.m_bNtsc = true;
    m.lock.holder = row.holder;
    if (row.holder == Holder::EndsInTime) {
      m.lock.whileWaiting = [&] { row.meanwhile(m); };
    } else {
      row.meanwhile(m);
    }

    const DialogSwitch done =
        SwitchFoundSettings(m.registry, m.faulty, m.codePage, m.eventLog, m.lock, kSwitchLockWait, shown);
    EXPECT_TRUE(done.lock.Held());
    EXPECT_TRUE(done.report.Complete());
    EXPECT_EQ(m.lock.waits, std::vector<std::chrono::milliseconds>{kSwitchLockWait});
    EXPECT_FALSE(m.lock.held) << "the lock was not released";
    ASSERT_EQ(m.eventLog.events.size(), 1u);
    EXPECT_EQ(m.eventLog.events[0].level, EventLevel::Information);
    for (const SuiteSetting& s : row.expected) {
      bool exists = false;
      const RegValue actual = m.registry.GetValue(s.keyPath, s.valueName, &exists);
      EXPECT_TRUE(exists) << s.keyPath << " " << s.valueName;
      EXPECT_EQ(actual.type, s.value.type) << s.keyPath << " " << s.valueName;
      EXPECT_EQ(std::string(actual.data.begin(), actual.data.end()), std::string(s.value.data.begin(), s.value.data.end()))
          << s.keyPath << " " << s.valueName;
    }
    for (const SuiteSetting& s : row.absent) {
      bool exists = true;
      m.registry.GetValue(s.keyPath, s.valueName, &exists);
      EXPECT_FALSE(exists) << s.keyPath << " " << s.valueName;
    }
  }
}

// Without the lock nothing is written and nothing recorded: the dialog says
// so and stays open.
TEST(DialogSwitch, WithoutTheLockWritesNothing) {
  const struct {
    const char* name;
    Holder holder;
    std::chrono::milliseconds wait;
    SwitchLockResult result;
  } rows[] = {
      {"held past the wait", Holder::Forever, kSwitchLockWait, SwitchLockResult::TimedOut},
      {"held, only tried (no worker)", Holder::Forever, std::chrono::milliseconds(0), SwitchLockResult::TimedOut},
      {"its name taken by another program", Holder::Broken, kSwitchLockWait, SwitchLockResult::Failed},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Machine m;
    m.LayOutAll("PAL");
    SettingsRecord shown = DetectSettings(m.registry, m.codePage);
    shown.m_bNtsc = true;
    const auto before = m.registry.Contents();
    m.lock.holder = row.holder;

    const DialogSwitch done =
        SwitchFoundSettings(m.registry, m.faulty, m.codePage, m.eventLog, m.lock, row.wait, shown);
    EXPECT_EQ(done.lock.result, row.result);
    EXPECT_EQ(m.lock.waits, std::vector<std::chrono::milliseconds>{row.wait});
    EXPECT_TRUE(done.report.setupFiles.empty());
    EXPECT_EQ(m.registry.Contents(), before);
    EXPECT_TRUE(m.WriteCalls().empty());
    EXPECT_TRUE(m.eventLog.events.empty());
    EXPECT_EQ(m.lock.releases, 0);
  }
}

}  // namespace
}  // namespace vsflip
