// `set` and the machine's switch lock: taken only for a switch, after the
// access check and before the first write; released once its event is
// recorded; what a switch that ended meanwhile did read again; past the
// wait (or with no lock to be had) nothing written, exit 8.

#include <gtest/gtest.h>

#include "console/commands.h"
#include "tests/host/console_machine.h"

namespace vsflip::console {
namespace {

using namespace vsflip::test;
using Holder = ScriptedSwitchLock::Holder;

const std::string kPalFile = "A=\"PAL\"\r\n";
const std::string kNtscFile = "A=\"NTSC\"\r\n";

// The event log of a run that notes whether the lock was held when the
// event came.
class LockWatchingLog : public EventLog {
 public:
  explicit LockWatchingLog(const ScriptedSwitchLock& lock) : m_lock(lock) {}
  bool Report(EventLevel level, const std::string& text) override {
    events.push_back({level, text});
    heldAtEvent.push_back(m_lock.held);
    return true;
  }
  std::vector<RecordingEventLog::Event> events;
  std::vector<bool> heldAtEvent;

 private:
  const ScriptedSwitchLock& m_lock;
};

// A PAL machine asked for NTSC, with the lock's other holder as each row
// lays it out.
TEST(ConsoleSwitchLock, SetAgainstEachHolder) {
  const struct {
    const char* name;
    Holder holder;
    // What another switch does while this one waits for it.
    std::function<void(Machine&)> meanwhile;
    ExitCode exit;
    const char* says;
    bool writes;
  } rows[] = {
      {"free", Holder::None, nullptr, ExitCode::Done, "Switched to NTSC.\n", true},
      {"abandoned by a killed run", Holder::Killed, nullptr, ExitCode::Done, "Switched to NTSC.\n", true},
      {"another switch to NTSC ends meanwhile", Holder::EndsInTime,
       [](Machine& m) {
         m.LayOutSuite("NTSC");
         m.LayOutSetupFiles(kNtscFile);
       },
       ExitCode::Done, "Already on NTSC; nothing changed.\n", false},
      // It switched the settings only: this run goes on from there.
      {"another switch ends meanwhile with the settings on NTSC", Holder::EndsInTime,
       [](Machine& m) { m.LayOutSuite("NTSC"); }, ExitCode::Done, "Switched to NTSC.\n", true},
      {"another switch still running after the wait", Holder::Forever, nullptr, ExitCode::AnotherSwitchRunning,
       "The switch lock was still held after 30 seconds: another switch of the television standard is running on "
       "this computer, or another program holds the name of the switch lock (Global\\vsflip-switch-",
       false},
      {"no lock to be had", Holder::Broken, nullptr, ExitCode::AnotherSwitchRunning,
       "The switch lock could not be opened (Windows error 5): another program holds the name of the switch lock "
       "(Global\\vsflip-switch-",
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Machine m;
    m.LayOutSuite("PAL");
    m.LayOutSetupFiles(kPalFile);
    m.lock.holder = row.holder;
    if (row.meanwhile) m.lock.whileWaiting = [&] { row.meanwhile(m); };
    LockWatchingLog log(m.lock);
    bool heldAtFirstWrite = false;
    const std::size_t callsBefore = m.faulty.Calls().size();

    Ports ports = m.PortsWith(log, m.restarter);
    const ConsoleRun run = RunConsole({"set", "ntsc"}, ports, Latin1ToUtf8, [&] { heldAtFirstWrite = m.lock.held; });
    EXPECT_EQ(run.exit, row.exit);
    const std::string& said = row.exit == ExitCode::Done ? run.out : run.err;
    EXPECT_NE(said.find(row.says), std::string::npos) << said;
    EXPECT_EQ(m.lock.waits, std::vector<std::chrono::milliseconds>{kSwitchLockWait});
    EXPECT_FALSE(m.lock.held) << "the lock was not released";

    bool exists = false;
    if (row.exit == ExitCode::Done) {
      for (const std::string& path : m.paths) EXPECT_EQ(m.files->Get(path, exists), kNtscFile) << path;
      EXPECT_NE(m.Run({"status"}).out.find("All parts agree: NTSC."), std::string::npos);
      EXPECT_EQ(m.lock.releases, 1);
    } else {
      EXPECT_EQ(m.files->Get(m.paths[0], exists), kPalFile);
    }
    const std::vector<std::string> calls(m.faulty.Calls().begin() + static_cast<long>(callsBefore),
                                         m.faulty.Calls().end());
    const bool wrote = std::any_of(calls.begin(), calls.end(),
                                   [](const std::string& call) { return call.rfind("CreateForWriting", 0) == 0; });
    EXPECT_EQ(wrote, row.writes);
    if (row.writes) {
      EXPECT_TRUE(heldAtFirstWrite) << "written without the lock";
      ASSERT_EQ(log.events.size(), 1u);
      EXPECT_EQ(log.events[0].level, EventLevel::Information);
      EXPECT_TRUE(log.heldAtEvent[0]) << "the event was recorded after the lock was let go";
    } else if (row.exit == ExitCode::Done) {
      EXPECT_TRUE(log.events.empty());
    } else {
      // Refused: one line, one error event with it, nothing to restart.
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
      EXPECT_NE(run.err.find("Nothing was changed."), std::string::npos);
      // It passed the access check: elevation is not what it lacks.
      EXPECT_EQ(run.err.find("administrator"), std::string::npos);
      EXPECT_EQ(run.err.find("elevat"), std::string::npos);
      EXPECT_NE(run.err.find("A restart of Windows frees the name"), std::string::npos);
      ASSERT_EQ(log.events.size(), 1u);
      EXPECT_EQ(log.events[0].level, EventLevel::Error);
      EXPECT_EQ(log.events[0].text, "Telvio was not switched to NTSC: " + run.err.substr(0, run.err.size() - 1));
    }
  }
}

TEST(ConsoleSwitchLock, RefusedSetGivesItsErrorInJson) {
  Machine m;
  m.LayOutSuite("PAL");
  m.LayOutSetupFiles(kPalFile);
  m.lock.holder = Holder::Forever;
  const Json json = m.RunJson({"set", "ntsc", "--json", "--restart", "--msi-exit-codes"}, ExitCode::AnotherSwitchRunning);
  EXPECT_EQ(json["exitCode"], 8);
  EXPECT_NE(json["error"].get<std::string>().find("another program holds the name of the switch lock"),
            std::string::npos);
  EXPECT_EQ(json["changed"], false);
  EXPECT_EQ(json["complete"], false);
  EXPECT_TRUE(json["settings"].empty());
  EXPECT_TRUE(m.restarter.requests.empty());
}

// Reading commands, a set with nothing to do and a refused one never wait
// for a switch.
TEST(ConsoleSwitchLock, NotTakenWithoutASwitch) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    bool rights;
  } rows[] = {{"status", {"status"}, true},
              {"test", {"test", "ntsc"}, true},
              {"test --detect", {"test", "ntsc", "--detect"}, true},
              {"set with nothing to do", {"set", "pal"}, true},
              {"set refused", {"set", "ntsc"}, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Machine m;
    m.LayOutSuite("PAL");
    m.LayOutSetupFiles(kPalFile);
    if (!row.rights) m.registry.FailOpenForAllAccess(kCommon, RegStatus::AccessDenied);
    m.lock.holder = Holder::Forever;
    m.Run(row.arguments);
    EXPECT_TRUE(m.lock.waits.empty());
  }
}

}  // namespace
}  // namespace vsflip::console
