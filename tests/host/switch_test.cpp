// The one switch of both programs: what it records for each way it can
// end, for the dialog's OK and for `vsflipcmd set` alike; and what the
// dialog's OK switches: what detection found when the dialog opened,
// whatever happened to the settings before the switch lock was had.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/detect_settings.h"
#include "switching/switch.h"
#include "tests/host/console_machine.h"

namespace vsflip {
namespace {

using console::Machine;
using test::SuiteLayout;
using test::SuiteSetting;
using test::SwitchedSuiteLayout;
using Holder = test::ScriptedSwitchLock::Holder;

constexpr char kFrames[] = "C:\\Program Files\\Orvane\\Telvio\\Frames\\";

// The dialog's OK: the record shown since the dialog opened, NTSC chosen.
SwitchResult DialogOk(Machine& m, const SettingsRecord& shown, std::chrono::milliseconds lockWait) {
  SwitchRequest request;
  request.ntsc = shown.m_bNtsc;
  request.found = shown;
  request.lockWait = lockWait;
  Ports ports = m.AllPorts();
  return Switch(ports, request);
}

// `vsflipcmd set ntsc`.
SwitchResult SetNtsc(Machine& m) {
  SwitchRequest request;
  request.ntsc = true;
  Ports ports = m.AllPorts();
  return Switch(ports, request);
}

// Each way a switch can end, for both callers: how it ended, and the one
// event it leaves (none when it had nothing to do).
TEST(Switch, RecordsEachEndForBothCallers) {
  enum class Caller { Dialog, Set };
  const struct {
    const char* name;
    Caller caller;
    std::function<void(Machine&)> layOut;  // a PAL machine, changed so
    SwitchEnd end;
    bool complete;
    std::optional<EventLevel> level;
    const char* text;  // the event's text starts so
  } rows[] = {
      {"switched, dialog", Caller::Dialog, nullptr, SwitchEnd::Written, true, EventLevel::Information,
       "Telvio was switched to NTSC.\r\nHKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: switched to NTSC\r\n"},
      {"switched, set", Caller::Set, nullptr, SwitchEnd::Written, true, EventLevel::Information,
       "Telvio was switched to NTSC.\r\nHKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: switched to NTSC\r\n"},
      {"partly, dialog", Caller::Dialog, [](Machine& m) { m.files->SetReadOnly(m.paths[2], true); },
       SwitchEnd::Written, false, EventLevel::Warning,
       "Telvio was partly switched to NTSC: the parts marked FAILED were left as they were.\r\n"},
      {"partly, set", Caller::Set, [](Machine& m) { m.files->SetReadOnly(m.paths[2], true); }, SwitchEnd::Written,
       false, EventLevel::Warning,
       "Telvio was partly switched to NTSC: the parts marked FAILED were left as they were.\r\n"},
      // The dialog's OK writes its choice again: a component that disagreed
      // is brought into line.
      {"nothing to do, dialog", Caller::Dialog, [](Machine& m) { m.LayOutAll("NTSC"); }, SwitchEnd::Written, true,
       EventLevel::Information,
       "Telvio was switched to NTSC.\r\nHKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: already NTSC\r\n"},
      {"nothing to do, set", Caller::Set, [](Machine& m) { m.LayOutAll("NTSC"); }, SwitchEnd::NothingToDo, true,
       std::nullopt, ""},
      {"refused by the lock, dialog", Caller::Dialog, [](Machine& m) { m.lock.holder = Holder::Forever; },
       SwitchEnd::LockNotHeld, false, EventLevel::Error,
       "Telvio was not switched to NTSC: The switch lock was still held after 30 seconds: another switch"},
      {"refused by the lock, set", Caller::Set, [](Machine& m) { m.lock.holder = Holder::Forever; },
       SwitchEnd::LockNotHeld, false, EventLevel::Error,
       "Telvio was not switched to NTSC: The switch lock was still held after 30 seconds: another switch"},
      // The dialog checked its access when it opened: here the writes
      // themselves are refused.
      {"refused access, dialog", Caller::Dialog,
       [](Machine& m) {
         for (const SuiteSetting& s : SuiteLayout("PAL")) m.registry.FailCreate(s.keyPath, RegStatus::AccessDenied);
       },
       SwitchEnd::Written, false, EventLevel::Warning,
       "Telvio was partly switched to NTSC: the parts marked FAILED were left as they were.\r\n"
       "HKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: FAILED: access denied\r\n"},
      {"refused access, set", Caller::Set,
       [](Machine& m) { m.registry.FailOpenForAllAccess(test::kCommon, RegStatus::AccessDenied); },
       SwitchEnd::AccessRefused, false, EventLevel::Error,
       "Telvio was not switched to NTSC: Access to Telvio's settings was refused"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Machine m;
    m.LayOutAll("PAL");
    const SettingsRecord shown = [&] {
      SettingsRecord found = DetectSettings(m.registry, m.codePage);
      found.m_bNtsc = true;
      return found;
    }();
    if (row.layOut) row.layOut(m);

    const SwitchResult done = row.caller == Caller::Dialog ? DialogOk(m, shown, kSwitchLockWait) : SetNtsc(m);
    EXPECT_EQ(done.end, row.end);
    EXPECT_EQ(done.Complete(), row.complete);
    EXPECT_FALSE(m.lock.held) << "the lock was not released";
    ASSERT_EQ(m.eventLog.events.size(), row.level ? 1u : 0u);
    if (!row.level) continue;
    EXPECT_EQ(m.eventLog.events[0].level, *row.level);
    EXPECT_EQ(m.eventLog.events[0].text.rfind(row.text, 0), 0u) << m.eventLog.events[0].text;
  }
}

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

    const SwitchResult done = DialogOk(m, shown, kSwitchLockWait);
    EXPECT_TRUE(done.lock.Held());
    EXPECT_TRUE(done.Complete());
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

// The setup files are rewritten even when every registry write fails.
TEST(Switch, SetupFilesRewrittenEvenWhenEveryWriteFails) {
  Machine m;
  m.LayOutAll("PAL");
  SettingsRecord shown = DetectSettings(m.registry, m.codePage);
  shown.m_bNtsc = true;
  for (const SuiteSetting& s : SuiteLayout("PAL")) m.registry.FailCreate(s.keyPath, RegStatus::Failed);

  const SwitchResult done = DialogOk(m, shown, kSwitchLockWait);
  bool exists = false;
  for (const std::string& path : m.paths) EXPECT_EQ(m.files->Get(path, exists), "A=\"NTSC\"\r\nB=\"NTSC\"\r\n");
  const RegValue common = m.registry.GetValue(test::kCommon, "VideoMode");
  EXPECT_EQ(std::string(common.data.begin(), common.data.end()), std::string("PAL", 4));
  for (std::size_t row = 0; row < 9; ++row) {
    EXPECT_EQ(done.parts[row].outcome, Outcome::Failed) << row;
    EXPECT_EQ(done.parts[row].reason, "registry error") << row;
  }
}

// Without the lock nothing is written, and the refusal is recorded as
// set's is: the dialog says so and stays open.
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

    const SwitchResult done = DialogOk(m, shown, row.wait);
    EXPECT_EQ(done.end, SwitchEnd::LockNotHeld);
    EXPECT_EQ(done.lock.result, row.result);
    EXPECT_EQ(m.lock.waits, std::vector<std::chrono::milliseconds>{row.wait});
    EXPECT_TRUE(done.parts.empty());
    EXPECT_EQ(m.registry.Contents(), before);
    EXPECT_TRUE(m.WriteCalls().empty());
    ASSERT_EQ(m.eventLog.events.size(), 1u);
    EXPECT_EQ(m.eventLog.events[0].level, EventLevel::Error);
    EXPECT_EQ(m.eventLog.events[0].text.rfind("Telvio was not switched to NTSC: The switch lock ", 0), 0u);
    EXPECT_EQ(m.lock.releases, 0);
  }
}

}  // namespace
}  // namespace vsflip
