// vsflipcmd's desired-state test and what set signals around it: `test`'s
// verdicts, `set` doing nothing where `test` passes, the exit codes with and
// without --msi-exit-codes, the restart it asks for and the event it leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>

#include "settings/detect_settings.h"
#include "switching/switch.h"
#include "tests/host/console_machine.h"

namespace vsflip::console {
namespace {

using namespace vsflip::test;

// ---------------------------------------------------------------- test

struct TestRow {
  // Becomes the last part of the test's name through the generator that closes the instantiation,
  // so it must be unique among the rows and hold only letters, digits and underscores.
  const char* name;
  // Runs before the registry snapshot is taken, so what it puts there is the starting state and
  // does not count as a change made by the command.
  std::function<void(Machine&)> layOut;
  std::vector<std::string> arguments;
  // The code of the run without --json. The JSON run has to end with the same one, except in the
  // detection form, where it is a usage error.
  ExitCode exit;
  // Empty for a detection that finds nothing: the exit is Done either way there, so the output
  // alone carries the answer.
  std::string out;  // exactly
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would be shown as a dump of the struct's bytes.
void PrintTo(const TestRow& row, std::ostream* out) { *out << row.name; }

class TestVerdictTest : public ::testing::TestWithParam<TestRow> {};

// Runs each row twice on one machine, first as written and then with --json added. The second run
// meets the same state only because `test` writes nothing, and the checks at the end cover both
// runs together.
TEST_P(TestVerdictTest, ExitCodeAndLines) {
  const TestRow& row = GetParam();
  Machine m;
  row.layOut(m);
  const MemoryRegistry::Snapshot before = m.registry.Contents();

  const ConsoleRun run = m.Run(row.arguments);
  EXPECT_EQ(run.exit, row.exit);
  EXPECT_EQ(run.out, row.out);
  // A verdict of not on the standard or not installed is an answer, not an error: it shows in the
  // exit code and on stdout, and stderr stays empty.
  EXPECT_EQ(run.err, "");

  // The detection form takes no --json: its document would always detect.
  std::vector<std::string> json = row.arguments;
  json.push_back("--json");
  // Compares exact spellings, unlike the command, which takes "TEST" and "Pal" as well. A row that
  // wrote the switch in another case would be checked in the wrong branch below.
  const bool detect = std::any_of(row.arguments.begin(), row.arguments.end(),
                                  [](const std::string& a) { return a == "--detect" || a == "/detect"; });
  const ConsoleRun jsonRun = m.Run(json);
  // Stdout has to hold a document even when the arguments are refused: the detection branch reads
  // its error from there as well as from stderr.
  const Json document = Json::parse(jsonRun.out);
  if (detect) {
    EXPECT_EQ(jsonRun.exit, ExitCode::UsageError);
    EXPECT_EQ(document["error"],
              "--detect and --json do not go together: a detection rule counts any output as detected");
    // rfind with position 0 can match only at the very start, so this is a prefix test; the rest
    // of the message on stderr is left open.
    EXPECT_EQ(jsonRun.err.rfind("vsflipcmd: --detect and --json do not go together", 0), 0u) << jsonRun.err;
  } else {
    EXPECT_EQ(jsonRun.exit, row.exit);
    EXPECT_EQ(jsonRun.err, "");
    EXPECT_EQ(document["command"], "test");
    // The exit code tells this only outside detection: Done and NotOnStandard both mean an
    // installed suite there, while NothingFoundDetect ends in Done with no suite at all.
    EXPECT_EQ(document["installed"], row.exit != ExitCode::NotInstalled);
  }
  // Held against the JSON run's own code and not the row's, since a detection row expects Done as
  // text and gets UsageError here.
  EXPECT_EQ(document["exitCode"], static_cast<int>(jsonRun.exit));

  // The snapshot dates from before the first run, so a write by either run would show here.
  EXPECT_EQ(m.registry.Contents(), before);
  EXPECT_EQ(m.WriteCalls(), std::vector<std::string>{});
  EXPECT_TRUE(m.eventLog.events.empty());
}

const std::string kOnPal = "On PAL: every setting and setup file found is on PAL.\n";
const std::string kNotInstalled =
    "Telvio is not installed: its common key HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common (32-bit view) "
    "was not found.\n";
// A station with the recorder's driver but not the suite: the driver's own
// setting and setup files, all on NTSC, and no common key.
const auto kDriverOnly = [](Machine& m) {
  // Puts a value under the driver's key only, so the common key stays absent. That alone decides
  // the verdict: even `test ntsc` ends in NotInstalled, though each part laid out here is on NTSC.
  m.registry.PutValue(kDvcr, "VidFormat", RegValue::Text("NTSC"));
  m.LayOutSetupFiles("A=\"NTSC\"\r\n");
};
// A std::string and not a plain literal, because the rows join it to literals with +, which two
// character pointers do not allow.
const std::string kCommonName = "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common [VideoMode]";

// Row 5's blank frame in every layout is a file of the user's own: it names
// no standard, so it is on either.
INSTANTIATE_TEST_SUITE_P(
    Rows, TestVerdictTest,
    ::testing::Values(
        TestRow{"OnPal", [](Machine& m) { m.LayOutAll("PAL"); }, {"test", "pal"}, ExitCode::Done, kOnPal},
        TestRow{"OnPalDetect", [](Machine& m) { m.LayOutAll("PAL"); }, {"TEST", "Pal", "/detect"}, ExitCode::Done,
                kOnPal},
        TestRow{"OnNtscAskedPal",
                [](Machine& m) {
                  m.LayOutSuite("NTSC");
                  // Only the first setup file is put here, so the expected text ends with a single
                  // INF line: the setup files that are absent are not reported and do not count
                  // against the standard.
                  m.files->Put(m.paths[0], "A=\"NTSC\"\r\n");
                },
                {"test", "pal"}, ExitCode::NotOnStandard,
                "Not on PAL:\n"
                "  HKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: \"NTSC\" (NTSC)\n"
                "  " + kCommonName + ": \"NTSC\" (NTSC)\n"
                "  HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Quesso [BlankFrameFile]: "
                "\"C:\\Program Files\\Orvane\\Telvio\\Frames\\blank.rdv.ntsc\" (NTSC)\n"
                "  HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Bramel [PictureFormat]: 0 (NTSC)\n"
                "  HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Bramel [PictureFormat]: 0 (NTSC)\n"
                "  HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Tirrow [VideoMode]: \"NTSC\" (NTSC)\n"
                "  HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Pellam [VideoMode]: \"NTSC\" (NTSC)\n"
                "  HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Korrin [VideoMode]: \"NTSC\" (NTSC)\n"
                "  INF\\ORVANEDVCR.INF: 1 \"NTSC\", 0 \"PAL\" (NTSC), backup not made yet\n"},
        TestRow{"OnNtscAskedPalDetect", [](Machine& m) { m.LayOutAll("NTSC"); }, {"test", "pal", "--detect"},
                ExitCode::Done, ""},
        TestRow{"OneSettingOff",
                [](Machine& m) {
                  m.LayOutAll("PAL");
                  // Comes after the full PAL layout, which would otherwise set this value back.
                  // One setting off is enough to fail the test, and only that one is listed.
                  m.registry.PutValue(kCommon, "VideoMode", RegValue::Text("NTSC"));
                },
                {"test", "pal"}, ExitCode::NotOnStandard, "Not on PAL:\n  " + kCommonName + ": \"NTSC\" (NTSC)\n"},
        TestRow{"SetupFileMixed",
                [](Machine& m) {
                  m.LayOutAll("PAL");
                  // One token of each standard: the line counts 1 "NTSC" and 1 "PAL" and calls the
                  // file mixed. A single token of the other standard keeps a file from passing.
                  m.files->Put(m.paths[1], "A=\"PAL\"\r\nB=\"NTSC\"\r\n");
                },
                {"test", "pal"}, ExitCode::NotOnStandard,
                "Not on PAL:\n  INF\\Other\\Orvane CorporationORVANEDVCR.INF: 1 \"NTSC\", 1 \"PAL\" (mixed), backup not made yet\n"},
        TestRow{"SetupFileUnreadable",
                [](Machine& m) {
                  m.LayOutAll("PAL");
                  // The file's content is still all PAL; only opening it fails. What cannot be
                  // read cannot be confirmed, so the verdict is NotOnStandard, with the reason in
                  // place of the counts.
                  m.faulty.FailOpenForReading(m.paths[2], FileStatus::InUse);
                },
                {"test", "pal"}, ExitCode::NotOnStandard,
                "Not on PAL:\n  Options\\Cabs\\Orvanedvcr.inf: cannot be read: in use by another program\n"},
        TestRow{"SetupFileWithoutTokens",
                [](Machine& m) {
                  m.LayOutAll("PAL");
                  // The opposite of the unreadable file: this one is read, names neither standard
                  // and so has no say. The output is the same as with every file on PAL.
                  m.files->Put(m.paths[1], "nothing here\r\n");
                },
                {"test", "pal"}, ExitCode::Done, kOnPal},
        TestRow{"NothingFound", [](Machine&) {}, {"test", "ntsc"}, ExitCode::NotInstalled, kNotInstalled},
        TestRow{"NothingFoundDetect", [](Machine&) {}, {"test", "ntsc", "--detect"}, ExitCode::Done, ""},
        // The recorder's driver without the suite: its parts on NTSC are no suite on NTSC.
        TestRow{"DriverOnly", kDriverOnly, {"test", "ntsc"}, ExitCode::NotInstalled, kNotInstalled},
        TestRow{"DriverOnlyAskedPal", kDriverOnly, {"test", "pal"}, ExitCode::NotInstalled, kNotInstalled},
        TestRow{"DriverOnlyDetect", kDriverOnly, {"test", "ntsc", "/detect"}, ExitCode::Done, ""}),
    [](const ::testing::TestParamInfo<TestRow>& row) { return std::string(row.param.name); });

// A remediation keeps 2,048 characters of a script's output: the longest
// paths the settings can hold still fit.
TEST(TestCommand, LongestOutputFitsARemediationReport) {
  Machine m;
  m.LayOutAll("NTSC");
  // 248 characters: 3 for the drive, 230 times x and 15 for the backslash and file name. Set in
  // two values, it would take 496 of the 2,048 if printed in full.
  const std::string longPath = "D:\\" + std::string(230, 'x') + "\\BLANK.RDV.NTSC";
  m.registry.PutValue(kQuesso1, "BlankFrameFile", RegValue::Text(longPath));
  m.registry.PutValue(kQuesso2, "BlankFrameFile", RegValue::Text(longPath));
  const ConsoleRun run = m.Run({"test", "pal"});
  EXPECT_EQ(run.exit, ExitCode::NotOnStandard);
  EXPECT_LE(run.out.size(), 2048u) << run.out;
  // The path is cut within the run of x, so its NTSC ending is not printed, yet the standard is
  // still named: it has to be told from the whole path, before the shortening.
  EXPECT_NE(run.out.find("xxx...\" (NTSC)"), std::string::npos) << run.out;
}

// ---------------------------------------------------------------- set where test passes

// Already on the standard: no write, even to a read-only setup file and
// without the rights to change the settings; no restart and no event.
TEST(SetNothingToDo, WritesAndAsksNothing) {
  Machine m;
  m.LayOutAll("PAL");
  // This and the refusal on the next line would each spoil the run if `set` tried to write, so a
  // clean result shows that it decided from reading alone.
  m.files->SetReadOnly(m.paths[0], true);
  m.registry.FailOpenForAllAccess(kCommon, RegStatus::AccessDenied);
  const MemoryRegistry::Snapshot before = m.registry.Contents();

  // Both switches are given to show that neither has an effect here: the exit is Done and not the
  // restart code, and the restarter is not asked.
  const ConsoleRun run = m.Run({"set", "pal", "--restart", "--msi-exit-codes"});
  // Taken off before the second run, so the JSON form below meets only the refused registry key.
  m.files->SetReadOnly(m.paths[0], false);
  EXPECT_EQ(run.exit, ExitCode::Done);
  EXPECT_EQ(run.out, "Already on PAL; nothing changed.\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(m.registry.Contents(), before);
  EXPECT_EQ(m.WriteCalls(), std::vector<std::string>{});
  EXPECT_TRUE(m.restarter.requests.empty());
  EXPECT_TRUE(m.eventLog.events.empty());

  const Json json = m.RunJson({"set", "pal", "--json", "--restart"}, ExitCode::Done);
  EXPECT_TRUE(json["error"].is_null());
  // Complete and unchanged go together: complete says that each part is on the standard, not that
  // this run put it there.
  EXPECT_EQ(json["complete"], true);
  EXPECT_EQ(json["changed"], false);
  EXPECT_EQ(json["restartRequired"], false);
  EXPECT_EQ(json["restartStarted"], false);
}

// ---------------------------------------------------------------- exit codes, restart, event

struct SignalRow {
  const char* name;
  std::function<void(Machine&)> layOut;  // on top of an all-PAL machine
  std::vector<std::string> arguments;
  std::vector<unsigned long> restartAnswers;  // what Windows answers each request, the last one every later one too
  // The same for the text and the JSON form, so each row checks it twice.
  ExitCode exit;
  std::size_t restartRequests;  // asked of the restarter, a pause of a second before each after the first
  // Checked in the JSON form only. No row has the last two both true: a restart that has started
  // is no longer one that somebody still has to make.
  bool changed, restartRequired, restartStarted;
};

void PrintTo(const SignalRow& row, std::ostream* out) { *out << row.name; }

class SetSignalTest : public ::testing::TestWithParam<SignalRow> {};

TEST_P(SetSignalTest, ExitCodeRestartAndJson) {
  const SignalRow& row = GetParam();
  // Each form gets a machine of its own. On a shared one the first run would already have switched
  // it, and the second would find nothing to do.
  for (bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    Machine m;
    m.LayOutAll("PAL");
    row.layOut(m);
    // Splits the list into the answers used up one by one and the standing answer after them: {21,
    // 21, 0} gives 21 twice and then 0, and {21} gives 21 every time. The list must not be empty,
    // as end() - 1 and back() need an element, so rows that ask for no restart hold {0} too.
    m.restarter.answers.assign(row.restartAnswers.begin(), row.restartAnswers.end() - 1);
    m.restarter.error = row.restartAnswers.back();
    std::vector<std::string> arguments = row.arguments;
    if (json) arguments.push_back("--json");

    const ConsoleRun run = m.Run(arguments);
    EXPECT_EQ(run.exit, row.exit);
    EXPECT_EQ(m.restarter.requests.size(), row.restartRequests);
    // One pause fewer than requests: five requests make four pauses of a second. The condition
    // keeps 0 requests from wrapping round to a huge unsigned count.
    EXPECT_EQ(m.restarter.pauses,
              std::vector<std::chrono::milliseconds>(row.restartRequests > 1 ? row.restartRequests - 1 : 0,
                                                     std::chrono::seconds(1)));
    if (!json) continue;
    const Json document = Json::parse(run.out);
    EXPECT_EQ(document["exitCode"], static_cast<int>(row.exit));
    EXPECT_EQ(document["changed"], row.changed);
    EXPECT_EQ(document["restartRequired"], row.restartRequired);
    EXPECT_EQ(document["restartStarted"], row.restartStarted);
    // Asked for and not started, whatever the exit code says: with --msi-exit-codes a refusal ends
    // in RestartRequired, the code of a switch that went well.
    const bool refused = row.restartRequests > 0 && !row.restartStarted;
    // A partly done switch is not in this list: PartlySwitched leaves the error null, and the exit
    // code tells of it.
    EXPECT_EQ(document["error"].is_null(),
              !refused && row.exit != ExitCode::AccessRefused && row.exit != ExitCode::NotInstalled);
    // The number of the last answer counts, not of the first: {21, 21, 5} reports 5. Without a
    // refusal the member is null, also when no restart was asked for.
    EXPECT_EQ(document["restartError"], refused ? Json(row.restartAnswers.back()) : Json());
    EXPECT_EQ(document["installed"], row.exit != ExitCode::NotInstalled);
  }
}

// Leaves the machine all on PAL, so `set ntsc` has everything to do and `set pal` nothing.
const auto kAsIs = [](Machine&) {};
// Only the first setup file refuses to be replaced. The settings still switch, so the row expects
// PartlySwitched with changed true, and no restart is requested despite --restart.
const auto kReadOnlyFile = [](Machine& m) { m.faulty.FailReplace(m.paths[0], FileStatus::ReadOnly, 1000); };
// One key refused is enough to stop the whole switch: the row expects AccessRefused with changed
// false, so no other part may have been written.
const auto kNotElevated = [](Machine& m) { m.registry.FailOpenForAllAccess(kCommon, RegStatus::AccessDenied); };

// Rows with and without --msi-exit-codes pair up. The switch alters the exit code alone: Switched
// ends in Done and SwitchedMsi in RestartRequired, while the three JSON flags are the same in
// both.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetSignalTest,
    ::testing::Values(
        SignalRow{"Switched", kAsIs, {"set", "ntsc"}, {0}, ExitCode::Done, 0, true, true, false},
        SignalRow{"SwitchedMsi", kAsIs, {"set", "ntsc", "--msi-exit-codes"}, {0}, ExitCode::RestartRequired, 0, true,
                  true, false},
        SignalRow{"RestartStarted", kAsIs, {"set", "ntsc", "--restart"}, {0}, ExitCode::Done, 1, true, false, true},
        SignalRow{"RestartStartedMsi", kAsIs, {"set", "ntsc", "/restart", "/msi-exit-codes"}, {0},
                  ExitCode::RestartStarted, 1, true, false, true},
        SignalRow{"RestartRefused", kAsIs, {"set", "ntsc", "--restart"}, {5}, ExitCode::RestartRefused, 1, true, true,
                  false},
        // Complete, and a restart still finishes it: Windows Installer's 3010.
        SignalRow{"RestartRefusedMsi", kAsIs, {"set", "ntsc", "--restart", "--msi-exit-codes"}, {5},
                  ExitCode::RestartRequired, 1, true, true, false},
        // ERROR_SHUTDOWN_IN_PROGRESS: Windows is going down already, maybe to
        // power off, maybe to be called off: no restart is promised, so the
        // engine is told to restart.
        SignalRow{"RestartUnderWay", kAsIs, {"set", "ntsc", "--restart"}, {1115}, ExitCode::RestartRefused, 1, true,
                  true, false},
        SignalRow{"RestartUnderWayMsi", kAsIs, {"set", "ntsc", "--restart", "--msi-exit-codes"}, {1115},
                  ExitCode::RestartRequired, 1, true, true, false},
        // ERROR_NOT_READY (nobody logged on with fast user switching): asked
        // again a second later, five times in all.
        SignalRow{"NotReadyThenAcceptedMsi", kAsIs, {"set", "ntsc", "--restart", "--msi-exit-codes"}, {21, 21, 0},
                  ExitCode::RestartStarted, 3, true, false, true},
        SignalRow{"NotReadyThenRefusedMsi", kAsIs, {"set", "ntsc", "--restart", "--msi-exit-codes"}, {21, 21, 5},
                  ExitCode::RestartRequired, 3, true, true, false},
        SignalRow{"NotReadyThroughoutMsi", kAsIs, {"set", "ntsc", "--restart", "--msi-exit-codes"}, {21},
                  ExitCode::RestartRequired, 5, true, true, false},
        SignalRow{"NothingToDoMsi", kAsIs, {"set", "pal", "--restart", "--msi-exit-codes"}, {0}, ExitCode::Done, 0,
                  false, false, false},
        SignalRow{"PartlyMsi", kReadOnlyFile, {"set", "ntsc", "--restart", "--msi-exit-codes"}, {0},
                  ExitCode::PartlySwitched, 0, true, false, false},
        SignalRow{"RefusedMsi", kNotElevated, {"set", "ntsc", "--restart", "--msi-exit-codes"}, {0},
                  ExitCode::AccessRefused, 0, false, false, false},
        SignalRow{"NotInstalledMsi", [](Machine& m) { m.registry.DeleteKey(kCommon); },
                  {"set", "ntsc", "--msi-exit-codes"}, {0}, ExitCode::NotInstalled, 0, false, false, false}),
    [](const ::testing::TestParamInfo<SignalRow>& row) { return std::string(row.param.name); });

TEST(SetRestart, DelayForceAndAnswerAreTold) {
  const struct {
    unsigned long error;
    bool force;
    // Searched for within the output, so it may stop early: the row for 1190 ends in the middle of
    // its line, and the comparison with the JSON error covers the rest.
    const char* told;
  } rows[] = {
      {0, false, "Switched to PAL.\nWindows restarts in 120 seconds.\n"},
      {0, true, "Switched to PAL.\nWindows restarts in 120 seconds.\n"},
      {1115, false,
       "Switched to PAL.\nA shutdown or restart of Windows was already under way (error 1115): it finishes the "
       "switch only if it restarts Windows; should it shut Windows down or be called off, restart Windows yourself "
       "to finish the switch.\n"},
      {1190, false, "Switched to PAL.\nWindows refused the restart (error 1190); restart it yourself"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.error);
    Machine m;
    m.LayOutAll("NTSC");
    m.restarter.error = row.error;
    std::vector<std::string> arguments{"set", "pal", "--restart", "--restart-delay", "120"};
    // Written with a slash and capitals on purpose: switches are taken in either form and in any
    // case.
    if (row.force) arguments.push_back("/Force-Apps-Closed");
    const ConsoleRun run = m.Run(arguments);
    // ASSERT and not EXPECT, as the lines below index the first request and must not run without
    // one.
    ASSERT_EQ(m.restarter.requests.size(), 1u);
    EXPECT_EQ(m.restarter.requests[0].delaySeconds, 120u);
    EXPECT_EQ(m.restarter.requests[0].forceAppsClosed, row.force);
    EXPECT_EQ(m.restarter.requests[0].message,
              "Telvio was switched to PAL. Windows restarts to finish the switch; please save your work.");
    EXPECT_NE(run.out.find(row.told), std::string::npos) << run.out;
    // The document's error is the line the text gives.
    if (row.error == 0) continue;
    // A second machine still on NTSC: the first is on PAL by now, and a repeated `set pal` there
    // would change nothing and ask for no restart.
    Machine again;
    again.LayOutAll("NTSC");
    again.restarter.error = row.error;
    arguments.push_back("--json");
    const std::string error = Json::parse(again.Run(arguments).out)["error"];
    // The JSON error has to stand in the text as a whole line right after the first one, so the
    // two forms cannot drift apart in wording.
    EXPECT_NE(run.out.find("Switched to PAL.\n" + error + "\n"), std::string::npos) << error;
  }
}

// One event per set that writes or fails; its level follows the outcome; the
// text is what the dialog leaves for the same change; a log that fails
// changes nothing of the run.
TEST(SetEvent, LevelAndTextFollowTheOutcome) {
  Machine m;
  m.LayOutAll("NTSC");
  // Together with the refused replacement on the next line, this brings three outcomes into one
  // event: parts switched, one already on PAL and one failed.
  m.files->Put(m.paths[1], "A=\"PAL\"\r\n");
  m.faulty.FailReplace(m.paths[2], FileStatus::InUse, 1000);
  // The entry is still kept in the list, so its text can be checked, while the run must end as it
  // would with a working log.
  m.eventLog.fail = true;

  const ConsoleRun partly = m.Run({"set", "pal"});
  EXPECT_EQ(partly.exit, ExitCode::PartlySwitched);
  ASSERT_EQ(m.eventLog.events.size(), 1u);
  EXPECT_EQ(m.eventLog.events[0].level, EventLevel::Warning);
  // Settings come first and setup files after them, one line each, joined by CR LF with none after
  // the last. The file that was already on PAL is listed too, so the event accounts for each part.
  EXPECT_EQ(m.eventLog.events[0].text,
            "Telvio was partly switched to PAL: the parts marked FAILED were left as they were.\r\n"
            "HKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: switched to PAL\r\n"
            "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common [VideoMode]: switched to PAL\r\n"
            "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Quesso [BlankFrameFile]: switched to PAL\r\n"
            "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Bramel [PictureFormat]: switched to PAL\r\n"
            "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Quesso [BlankFrameFile]: switched to PAL\r\n"
            "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Bramel [PictureFormat]: switched to PAL\r\n"
            "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Tirrow [VideoMode]: switched to PAL\r\n"
            "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Pellam [VideoMode]: switched to PAL\r\n"
            "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Korrin [VideoMode]: switched to PAL\r\n"
            "INF\\ORVANEDVCR.INF: switched to PAL\r\n"
            "INF\\Other\\Orvane CorporationORVANEDVCR.INF: already PAL\r\n"
            "Options\\Cabs\\Orvanedvcr.inf: FAILED: in use by another program");

  // The dialog's OK on the same machine: the switch and the same words.
  Machine dialog;
  dialog.LayOutAll("NTSC");
  dialog.files->Put(dialog.paths[1], "A=\"PAL\"\r\n");
  dialog.faulty.FailReplace(dialog.paths[2], FileStatus::InUse, 1000);
  // Goes to Switch directly, with what detection has just found and no command line in between, to
  // show that the event's words do not depend on which way the switch was started.
  SwitchRequest request;
  request.found = DetectSettings(dialog.registry, dialog.codePage);
  Ports ports = dialog.AllPorts();
  Switch(ports, request);
  ASSERT_EQ(dialog.eventLog.events.size(), 1u);
  EXPECT_EQ(dialog.eventLog.events[0].level, EventLevel::Warning);
  // Equal to the command's event, which was checked word for word above, so the long text need not
  // be repeated.
  EXPECT_EQ(dialog.eventLog.events[0].text, m.eventLog.events[0].text);

  // A complete switch: information, a part already there named so.
  Machine whole;
  whole.LayOutAll("NTSC");
  whole.files->Put(whole.paths[1], "A=\"PAL\"\r\n");
  // Without the failing file the same layout ends in Done: a part that was already on PAL does not
  // make a switch partial.
  EXPECT_EQ(whole.Run({"set", "pal"}).exit, ExitCode::Done);
  ASSERT_EQ(whole.eventLog.events.size(), 1u);
  EXPECT_EQ(whole.eventLog.events[0].level, EventLevel::Information);
  const std::string& text = whole.eventLog.events[0].text;
  EXPECT_EQ(text.rfind("Telvio was switched to PAL.\r\nHKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: switched to PAL\r\n", 0),
            0u)
      << text;
  // The line breaks on both sides make this match a whole line and not a piece of a longer one.
  EXPECT_NE(text.find("\r\nINF\\Other\\Orvane CorporationORVANEDVCR.INF: already PAL\r\n"), std::string::npos) << text;

  // Reading only leaves no event.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"status"}, {"test", "ntsc"}, {"set", "pal"}, {"set", "pal", "--json"}}) {
    // The machine is on PAL since the switch above, so both `set pal` runs find nothing to do, and
    // `test ntsc` gives a verdict without failing. The count must stay at the one event from
    // before.
    whole.Run(arguments);
  }
  EXPECT_EQ(whole.eventLog.events.size(), 1u);
}

}  // namespace
}  // namespace vsflip::console
