// What a console event does to a running vsflipcmd, as one table: the event,
// whether a switch is under way, whether Windows accepted its restart, where
// the process runs; what the console handler is told to do, whether the
// held files stop being waited for, and the code the process ends with.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <utility>

#include "console/console_events.h"
#include "platform/waits_for_others.h"
#include "tests/doubles/recording_restarter.h"
#include "tests/host/console_machine.h"

namespace vsflip::console {
namespace {

using Event = ConsoleEvent;
using Answer = EventAnswer;

constexpr unsigned long kInterrupted = 0xC000013A;
constexpr unsigned long k1641 = 1641;

struct EventRow {
  const char* name;
  Event event;
  bool switching;        // the event comes between Begin and End
  bool restartAccepted;  // ... after Windows accepted the restart
  bool serviceSession;   // the process runs in session 0
  Answer answer;
  bool stopWaiting;
  unsigned long exit;  // of a run that would end with 1641
};

void PrintTo(const EventRow& row, std::ostream* out) { *out << row.name; }

class ConsoleEventTest : public ::testing::TestWithParam<EventRow> {};

TEST_P(ConsoleEventTest, AnswerWaitsAndExitCode) {
  const EventRow& row = GetParam();
  WaitsForOthers waits;
  ConsoleEventHold hold(row.serviceSession, waits);
  test::RecordingRestarter windows;
  RestarterUnlessInterrupted restarter(windows, hold);
  if (row.switching) hold.Begin();
  if (row.restartAccepted) {
    ASSERT_EQ(restarter.Restart(0, false, "m"), 0u);
  }

  const EventDecision decision = hold.OnEvent(row.event);
  EXPECT_EQ(decision.answer, row.answer);
  EXPECT_EQ(waits.Stopped(), row.stopWaiting);
  EXPECT_EQ(decision.stopWaiting, row.stopWaiting);
  const bool interrupts = row.exit == kInterrupted;
  EXPECT_EQ(decision.interrupts, interrupts);
  EXPECT_EQ(hold.Interrupted(), interrupts);
  // An interrupted switch asks no restart on top of it.
  if (interrupts) {
    EXPECT_EQ(restarter.Restart(0, false, "m"), kRestartCancelled);
  }
  EXPECT_EQ(windows.requests.size(), row.restartAccepted ? 1u : 0u);
  EXPECT_EQ(hold.End(ExitCode::RestartStarted), row.exit);
  // After the report, the next event acts as usual again.
  if (row.event != Event::Logoff || !row.serviceSession) {
    EXPECT_EQ(hold.OnEvent(row.event).answer, Answer::ActAsUsual);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConsoleEventTest,
    ::testing::Values(
        // Outside a switch: as usual (the system's handler ends the process).
        EventRow{"CtrlCBefore", Event::CtrlC, false, false, false, Answer::ActAsUsual, false, k1641},
        EventRow{"CloseBefore", Event::Close, false, false, false, Answer::ActAsUsual, false, k1641},
        EventRow{"LogoffBefore", Event::Logoff, false, false, false, Answer::ActAsUsual, false, k1641},
        // During the switch: held, then the process ends as the event would have.
        EventRow{"CtrlC", Event::CtrlC, true, false, false, Answer::HoldUntilReported, false, kInterrupted},
        EventRow{"CtrlBreak", Event::CtrlBreak, true, false, false, Answer::HoldUntilReported, false, kInterrupted},
        // Windows gives these about 5 s: held files are no longer waited for.
        EventRow{"Close", Event::Close, true, false, false, Answer::HoldUntilReported, true, kInterrupted},
        EventRow{"Logoff", Event::Logoff, true, false, false, Answer::HoldUntilReported, true, kInterrupted},
        EventRow{"Shutdown", Event::Shutdown, true, false, false, Answer::HoldUntilReported, true, kInterrupted},
        EventRow{"ShutdownInSession0", Event::Shutdown, true, false, true, Answer::HoldUntilReported, true,
                 kInterrupted},
        // A service's child: another session's log-off is nothing to it.
        EventRow{"LogoffInSession0", Event::Logoff, true, false, true, Answer::Ignore, false, k1641},
        EventRow{"LogoffInSession0Before", Event::Logoff, false, false, true, Answer::Ignore, false, k1641},
        // The restart accepted: the report is still waited for, 1641 stays.
        EventRow{"CtrlCAfterRestart", Event::CtrlC, true, true, false, Answer::HoldUntilReported, false, k1641},
        EventRow{"CloseAfterRestart", Event::Close, true, true, false, Answer::HoldUntilReported, false, k1641},
        EventRow{"ShutdownAfterRestart", Event::Shutdown, true, true, false, Answer::HoldUntilReported, false,
                 k1641}),
    [](const ::testing::TestParamInfo<EventRow>& row) { return std::string(row.param.name); });

// An event that comes while Windows is being asked: the restart was
// accepted all the same, or a shutdown was already under way (its own
// events come now), and the exit code says so.
TEST(ConsoleEventRace, RestartAcceptedWhileAnEventCameKeepsItsCode) {
  for (const auto& [answer, exit] : {std::pair{0ul, ExitCode::RestartStarted},
                                     std::pair{kShutdownInProgress, ExitCode::RestartRequired}}) {
    SCOPED_TRACE(answer);
    WaitsForOthers waits;
    ConsoleEventHold hold(false, waits);
    struct EventDuringRequest : Restarter {
      ConsoleEventHold* hold = nullptr;
      unsigned long answer = 0;
      unsigned long Restart(unsigned, bool, const std::string&) override {
        hold->OnEvent(ConsoleEvent::CtrlC);
        return answer;
      }
      void Pause(std::chrono::milliseconds) override {}
    } windows;
    windows.hold = &hold;
    windows.answer = answer;
    RestarterUnlessInterrupted restarter(windows, hold);
    hold.Begin();
    EXPECT_EQ(restarter.Restart(0, false, "m"), answer);
    EXPECT_FALSE(hold.Interrupted());
    EXPECT_EQ(hold.End(exit), static_cast<unsigned long>(exit));
  }
}

// Windows not ready for the restart, and the console closes meanwhile: the
// process has seconds left, so it is not asked again, and it ends as the
// close would have ended it.
TEST(ConsoleEventRun, CloseWhileTheRestartIsNotReadyAsksNoMore) {
  Machine m;
  m.LayOutAll("PAL");
  m.restarter.error = kRestartNotReady;
  ConsoleEventHold hold(false, m.waits);
  struct CloseOnRequest : Restarter {
    Restarter* windows = nullptr;
    ConsoleEventHold* hold = nullptr;
    unsigned long Restart(unsigned delaySeconds, bool force, const std::string& message) override {
      hold->OnEvent(ConsoleEvent::Close);
      return windows->Restart(delaySeconds, force, message);
    }
    void Pause(std::chrono::milliseconds duration) override { windows->Pause(duration); }
  } closing;
  closing.windows = &m.restarter;
  closing.hold = &hold;
  RestarterUnlessInterrupted restarter(closing, hold);
  Ports ports = m.PortsWith(m.eventLog, restarter);
  const ConsoleRun run = RunConsole({"set", "ntsc", "--restart"}, ports, Latin1ToUtf8, [&hold] { hold.Begin(); });
  EXPECT_EQ(m.restarter.requests.size(), 1u);
  EXPECT_TRUE(m.restarter.pauses.empty());
  EXPECT_NE(run.out.find("Windows refused the restart (error 21)"), std::string::npos) << run.out;
  EXPECT_EQ(hold.End(run.exit), kInterrupted);
}

// The whole run, as vsflipcmd's main wires it: a console close while the
// switch waits for a held setup file stops the waiting (the file is reported
// in use at once), no restart is asked, the report tells why, and the
// process ends as the close would have ended it.
TEST(ConsoleEventRun, CloseDuringTheSwitchReportsAndAsksNoRestart) {
  Machine m;
  m.LayOutAll("PAL");
  m.faulty.FailReplace(m.paths[1], FileStatus::InUse, 1000);
  ConsoleEventHold hold(false, m.waits);
  RestarterUnlessInterrupted restarter(m.restarter, hold);
  Ports ports = m.PortsWith(m.eventLog, restarter);
  const ConsoleRun run = RunConsole({"set", "ntsc", "--restart"}, ports, Latin1ToUtf8, [&hold] {
    hold.Begin();
    EXPECT_EQ(hold.OnEvent(ConsoleEvent::Close).answer, Answer::HoldUntilReported);
  });
  EXPECT_EQ(run.exit, ExitCode::PartlySwitched);
  EXPECT_NE(run.out.find("Orvane CorporationORVANEDVCR.INF: FAILED: in use by another program"), std::string::npos)
      << run.out;
  // Not waited for: the first refusal was the last.
  EXPECT_TRUE(m.faulty.Pauses().empty()) << m.faulty.Pauses().size();
  EXPECT_TRUE(m.restarter.requests.empty());
  EXPECT_EQ(m.eventLog.events.size(), 1u);
  EXPECT_EQ(hold.End(run.exit), kInterrupted);

  // Complete, but interrupted before the restart: none is asked, and the
  // report says so rather than blaming Windows.
  Machine whole;
  whole.LayOutAll("PAL");
  ConsoleEventHold wholeHold(false, whole.waits);
  RestarterUnlessInterrupted wholeRestarter(whole.restarter, wholeHold);
  Ports wholePorts = whole.PortsWith(whole.eventLog, wholeRestarter);
  const ConsoleRun complete = RunConsole({"set", "ntsc", "--restart"}, wholePorts, Latin1ToUtf8, [&wholeHold] {
    wholeHold.Begin();
    wholeHold.OnEvent(ConsoleEvent::CtrlC);
  });
  EXPECT_FALSE(whole.waits.Stopped());
  EXPECT_TRUE(whole.restarter.requests.empty());
  EXPECT_NE(complete.out.find("Switched to NTSC.\nThe restart was not asked for: vsflipcmd was interrupted"),
            std::string::npos)
      << complete.out;
  EXPECT_EQ(wholeHold.End(complete.exit), kInterrupted);
}

}  // namespace
}  // namespace vsflip::console
