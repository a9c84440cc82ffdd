// vsflipcmd's runs on the in-memory registry and host files: what status
// concludes and exits with, what set writes or refuses to write, and the
// JSON document scripts parse.

#include <gtest/gtest.h>

#include "console/commands.h"
#include "console/text_output.h"
#include "tests/host/console_machine.h"

namespace vsflip::console {
namespace {

using namespace vsflip::test;

// ---------------------------------------------------------------- status

struct StatusRow {
  // Becomes part of the test's name through the generator at the end of the table, so it may hold
  // only letters, digits and underscores and must not repeat within the table.
  const char* name;
  // Runs on a fresh, empty machine before status does. A row lays out just the parts it is about,
  // and what it leaves out stays absent.
  std::function<void(Machine&)> layOut;
  ExitCode exit;
  // A piece of the text report, not the whole of it. It is searched for anywhere in standard
  // output.
  const char* verdict;
};

// GoogleTest finds this overload by its name and argument type when it prints a parameter. Without
// it a failing row would be shown as raw bytes.
void PrintTo(const StatusRow& row, std::ostream* out) { *out << row.name; }

class StatusExitTest : public ::testing::TestWithParam<StatusRow> {};

TEST_P(StatusExitTest, ExitCodeAndVerdict) {
  const StatusRow& row = GetParam();
  Machine m;
  row.layOut(m);

  const ConsoleRun run = m.Run({"status"});
  EXPECT_EQ(run.exit, row.exit);
  EXPECT_NE(run.out.find(row.verdict), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
  // A second run on the same machine, so text and JSON must reach the same conclusion. RunJson
  // also checks the process exit code and that standard error is empty, while this line checks the
  // number inside the document.
  EXPECT_EQ(m.RunJson({"status", "--json"}, row.exit)["exitCode"], static_cast<int>(row.exit));
}

// The lambda at the end turns each row's name into the test's suffix, so a single row can be
// picked with a filter, such as Rows/StatusExitTest.ExitCodeAndVerdict/AllPal.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatusExitTest,
    ::testing::Values(
        StatusRow{"NothingAtAll", [](Machine&) {}, ExitCode::NotInstalled, "Telvio is not installed"},
        // Row 5's blank frame is a file of the user's own: it names no standard.
        StatusRow{"AllPal",
                  [](Machine& m) {
                    m.LayOutSuite("PAL");
                    m.LayOutSetupFiles("A=\"PAL\"\r\nB=\"PAL\"\r\n");
                  },
                  ExitCode::Done, "All parts agree: PAL."},
        // The recorder's driver leaves its own parts on stations without the suite.
        StatusRow{"OnlyTheDriversSetupFile", [](Machine& m) { m.files->Put(m.paths[2], "A=\"NTSC\"\r\n"); },
                  ExitCode::NotInstalled, "Telvio is not installed: its common key"},
        StatusRow{"EverythingButTheCommonKey",
                  [](Machine& m) {
                    // The common key goes last because LayOutSuite writes a value under it.
                    // Deleted any earlier, it would come back and the suite would count as
                    // installed.
                    m.LayOutSuite("PAL");
                    m.LayOutSetupFiles("A=\"PAL\"\r\n");
                    m.registry.DeleteKey(kCommon);
                  },
                  ExitCode::NotInstalled, "Telvio is not installed: its common key"},
        StatusRow{"OnlyTheCommonKey", [](Machine& m) { m.registry.PutValue(kCommon, "Other", RegValue::Number(1)); },
                  ExitCode::Done, "The parts agree, but none of them names a standard."},
        StatusRow{"OneSettingOnTheOtherStandard",
                  [](Machine& m) {
                    m.LayOutSuite("PAL");
                    // For PictureFormat 0 goes with NTSC and 1 with PAL, so this one number
                    // contradicts the settings laid out above.
                    m.registry.PutValue(kBramel1, "PictureFormat", RegValue::Number(0));
                  },
                  ExitCode::PartsDisagree, "The parts disagree."},
        StatusRow{"ModeTextOfNeitherStandard",
                  [](Machine& m) {
                    m.LayOutSuite("PAL");
                    // The mode text is matched with its case: "pal" is not "PAL". It counts as a
                    // disagreement and is not passed over like a value that is absent.
                    m.registry.PutValue(kTirrow, "VideoMode", RegValue::Text("pal"));
                  },
                  ExitCode::PartsDisagree, "The parts disagree."},
        StatusRow{"SetupFileHoldingBothTokens",
                  [](Machine& m) {
                    m.LayOutSuite("PAL");
                    // One file is enough to disagree with itself. The other two setup files do not
                    // exist here, and an absent file does not count against agreement.
                    m.files->Put(m.paths[1], "A=\"PAL\"\r\nB=\"NTSC\"\r\n");
                  },
                  ExitCode::PartsDisagree, "The parts disagree."},
        StatusRow{"SetupFileThatCannotBeRead",
                  [](Machine& m) {
                    m.LayOutSuite("PAL");
                    m.LayOutSetupFiles("A=\"PAL\"\r\n");
                    // The failure is set after the files are laid out, and the text on disk is
                    // still PAL. A file that exists but cannot be read leaves its standard
                    // unknown, so status must not report agreement.
                    m.faulty.FailRead(m.paths[0], 0, FileStatus::InUse);
                  },
                  ExitCode::PartsDisagree, "The parts disagree."}),
    [](const ::testing::TestParamInfo<StatusRow>& row) { return std::string(row.param.name); });

class ConsoleRunTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so registry, files, lock and logs start empty
  // every time. Runs within one test share them.
  Machine m_;
};

TEST_F(ConsoleRunTest, StatusJsonHoldsEachSettingAndSetupFile) {
  m_.LayOutSuite("PAL");
  // The byte E9 is é in code page 1252. Latin1ToUtf8 makes two bytes of it: C0 | E9 >> 6 gives C3,
  // and 80 | (E9 & 3F) gives A9, which is what settings[4] is checked for below.
  m_.registry.PutValue(kQuesso1, "BlankFrameFile", RegValue::Text("D:\\Vid\xE9o\\BLANK.RDV.PAL"));
  // Beyond the code page: shown from the UTF-16 the registry keeps, with a
  // character outside the Basic Multilingual Plane too.
  m_.registry.PutValue(kQuesso2, "BlankFrameFile", RegValue::Utf16Text(u"E:\\\u0412\U0001F3AC\\blank.rdv.pal"));
  // Korrin's setting is settings[8] in the document. It must show as not found with null data, and
  // its absence must not spoil the agreement of the rest.
  m_.registry.DeleteKey(kKorrin);
  // The space after \x1A is needed: C is a hexadecimal digit, so without the space the compiler
  // would read it as part of the escape. The two PAL tokens before the mark count and the NTSC
  // token after it does not.
  m_.files->Put(m_.paths[0], "A=\"PAL\"\nB=\"PAL\"\n\x1A C=\"NTSC\"\n");  // nothing counts after Ctrl-Z
  // A file beside the setup file, with this suffix added to its full name, is what status reports
  // as a backup. The second setup file has none, so both answers are covered.
  m_.files->Put(m_.paths[0] + ".VSTGL-BK", "old");
  // A setup file without tokens has the standard "none". It neither disagrees with PAL nor keeps
  // status from exiting with 0.
  m_.files->Put(m_.paths[1], "no tokens\r\n");

  const Json status = m_.RunJson({"status", "/json"}, ExitCode::Done);

  // The checks below go by index, so they also fix the order of the settings in the document.
  // Fewer than nine would make the later lookups meaningless, hence ASSERT.
  ASSERT_EQ(status["settings"].size(), 9u);
  const Json& vidFormat = status["settings"][0];
  EXPECT_EQ(vidFormat["key"], "SOFTWARE\\Orvane\\DVCR");
  EXPECT_EQ(vidFormat["value"], "VidFormat");
  EXPECT_EQ(vidFormat["found"], true);
  EXPECT_EQ(vidFormat["data"], "PAL");
  EXPECT_EQ(vidFormat["standard"], "PAL");
  // U+0412 becomes D0 92, and U+1F3AC, a surrogate pair in the registry's UTF-16, becomes the four
  // bytes F0 9F 8E AC. Neither could have come through Latin1ToUtf8.
  EXPECT_EQ(status["settings"][2]["data"], "E:\\\xD0\x92\xF0\x9F\x8E\xAC\\blank.rdv.pal");
  EXPECT_EQ(status["settings"][2]["standard"], "PAL");
  EXPECT_EQ(status["settings"][3]["data"], 1);  // a number, not a text
  EXPECT_EQ(status["settings"][4]["data"], "D:\\Vid\xC3\xA9o\\BLANK.RDV.PAL");
  // The file name ends in upper-case .PAL here and in lower-case .pal in settings[2], and both
  // name PAL. Unlike the mode text, the ending is matched without regard to case.
  EXPECT_EQ(status["settings"][4]["standard"], "PAL");
  EXPECT_EQ(status["settings"][8]["found"], false);
  EXPECT_TRUE(status["settings"][8]["data"].is_null());

  ASSERT_EQ(status["setupFiles"].size(), 3u);
  const Json& first = status["setupFiles"][0];
  EXPECT_EQ(first["path"], m_.paths[0]);
  EXPECT_EQ(first["exists"], true);
  EXPECT_EQ(first["palTokens"], 2);
  EXPECT_EQ(first["ntscTokens"], 0);
  EXPECT_EQ(first["backup"], true);
  EXPECT_EQ(first["standard"], "PAL");
  EXPECT_EQ(status["setupFiles"][1]["standard"], "none");
  EXPECT_EQ(status["setupFiles"][1]["backup"], false);
  EXPECT_EQ(status["setupFiles"][2]["exists"], false);
  // Null, not 0: no tokens were counted because there was no file, which differs from a file that
  // was read and held none.
  EXPECT_TRUE(status["setupFiles"][2]["palTokens"].is_null());

  EXPECT_EQ(status["installed"], true);
  EXPECT_EQ(status["agree"], true);
  EXPECT_EQ(status["standard"], "PAL");
  EXPECT_EQ(status["exitCode"], 0);
}

// A value one byte too long for detection's buffer is not found, as for a switch.
TEST_F(ConsoleRunTest, StatusFindsWhatDetectionFinds) {
  // Creates the common key as well. Without it the run would exit with NotInstalled, whatever the
  // other values held.
  m_.registry.PutValue(kCommon, "VideoMode", RegValue::Text("PAL"));
  m_.registry.PutValue(kQuesso2, "BlankFrameFile", RegValue::Text(std::string(256, 'x')));
  // A 64-bit number is not accepted for this setting. Were it read as 0 it would name NTSC against
  // the PAL values here, and the exit code would no longer be Done.
  m_.registry.PutValue(kBramel2, "PictureFormat", RegValue::Raw(RegType::Qword, std::string(8, '\0')));
  // One byte of binary data is accepted and read as the number 1, so the type alone does not rule
  // a value out. The explicit length keeps the string at exactly one byte.
  m_.registry.PutValue(kBramel1, "PictureFormat", RegValue::Raw(RegType::Binary, std::string("\x01", 1)));

  const Json status = m_.RunJson({"status", "--json"}, ExitCode::Done);
  EXPECT_EQ(status["settings"][2]["found"], false);
  EXPECT_EQ(status["settings"][3]["found"], false);
  EXPECT_EQ(status["settings"][5]["data"], 1);
  EXPECT_EQ(status["settings"][5]["standard"], "PAL");
}

// ---------------------------------------------------------------- set

// Each refusal has its own line, naming its cause only, and leaves one error
// event; nothing is written.
TEST(ConsoleRefused, SetRefusedWritesNothing) {
  const struct {
    const char* name;
    bool suite;
    ExitCode exit;
    const char* says;
    // Words from the other row's message. They must be missing, so that a user is not sent after
    // the wrong cause.
    const char* saysNot;
  } rows[] = {{"not elevated", true, ExitCode::AccessRefused, "administrator", "not installed"},
              {"not installed", false, ExitCode::NotInstalled, "not installed", "administrator"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Machine m;
    if (row.suite) {
      m.LayOutSuite("PAL");
      // The suite is present and readable, but its common key cannot be opened for full access.
      // That is how set learns that it lacks the rights, before it writes.
      m.registry.FailOpenForAllAccess(kCommon, RegStatus::AccessDenied);
    }
    m.LayOutSetupFiles("A=\"PAL\"\r\n");
    // Taken after the layout and compared after both runs below, so it covers the text run and the
    // JSON run together.
    const MemoryRegistry::Snapshot before = m.registry.Contents();

    // Asks for a restart as well, so that the empty list of requests below shows that a refusal
    // drops it.
    const ConsoleRun run = m.Run({"set", "ntsc", "--restart"});
    EXPECT_EQ(run.exit, row.exit);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(row.saysNot), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_TRUE(m.restarter.requests.empty());
    // Checked before the JSON run, which reports to the same event log.
    ASSERT_EQ(m.eventLog.events.size(), 1u);
    EXPECT_EQ(m.eventLog.events[0].level, EventLevel::Error);
    // The event carries the error line without its line end: substr drops the last character,
    // which the count above has shown to be the only newline.
    EXPECT_EQ(m.eventLog.events[0].text, "Telvio was not switched to NTSC: " + run.err.substr(0, run.err.size() - 1));

    // The MSI option must not change the exit code of a refusal. In JSON mode the refusal is told
    // in the document alone, since RunJson expects an empty standard error; a usage error goes to
    // both.
    const Json json = m.RunJson({"set", "ntsc", "--json", "--msi-exit-codes"}, row.exit);
    EXPECT_EQ(json["error"], run.err.substr(0, run.err.size() - 1));
    EXPECT_EQ(json["complete"], false);
    EXPECT_EQ(json["changed"], false);
    EXPECT_EQ(json["restartRequired"], false);
    EXPECT_TRUE(json["settings"].empty());

    EXPECT_EQ(m.registry.Contents(), before);
    // The setup files were laid out through FileLab and not through the faulty file system, so any
    // call listed here would come from the runs themselves.
    EXPECT_EQ(m.WriteCalls(), std::vector<std::string>{});
  }
}

// The console program holds Ctrl+C from this call until its report is out:
// it comes once, before anything is written, and only for a switch.
TEST(ConsoleSwitchStart, ToldOnceBeforeTheFirstWriteAndOnlyForASwitch) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    bool suite;
    // How often the callback must come, 0 or 1. The rows with 0 are runs that end without a
    // switch, each for another reason.
    int calls;
  } rows[] = {
      {"set", {"set", "ntsc"}, true, 1},
      {"set, not installed", {"set", "ntsc"}, false, 0},
      {"set, nothing to do", {"set", "pal"}, true, 0},
      {"status", {"status"}, true, 0},
      {"usage error", {"set"}, true, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Machine m;
    if (row.suite) m.LayOutSuite("PAL");
    m.LayOutSetupFiles("A=\"PAL\"\r\n");
    const MemoryRegistry::Snapshot before = m.registry.Contents();
    int calls = 0;
    bool untouched = false;
    Ports ports = m.AllPorts();
    // The callback compares the machine with its first state at the moment it is called. Comparing
    // after the run would be too late, as the switch has then been written.
    RunConsole(row.arguments, ports, Latin1ToUtf8, [&] {
      ++calls;
      bool exists = false;
      untouched = m.registry.Contents() == before && m.files->Get(m.paths[0], exists) == "A=\"PAL\"\r\n";
    });
    EXPECT_EQ(calls, row.calls);
    if (row.calls > 0) {
      EXPECT_TRUE(untouched) << "something was written before the call";
      // Guards the check above: had the run written nothing at all, "untouched" would hold without
      // proving anything about the order.
      EXPECT_NE(m.registry.Contents(), before) << "nothing switched after it";
    }
  }
}

TEST_F(ConsoleRunTest, SetSwitchesEveryPartThenHasNothingToDo) {
  m_.LayOutSuite("PAL");
  // A setting that is not there is no failure: the report says "not found" for Pellam, the run
  // still exits with Done and the restart still goes ahead.
  m_.registry.DeleteKey(kPellam);
  m_.LayOutSetupFiles("A=\"PAL\"\r\n");

  ConsoleRun run = m_.Run({"set", "ntsc", "/restart"});
  EXPECT_EQ(run.exit, ExitCode::Done);
  EXPECT_NE(run.out.find("HKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: switched to NTSC\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Pellam [VideoMode]: not found\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(m_.paths[2] + ": switched to NTSC\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Switched to NTSC.\nWindows restarts now.\n"), std::string::npos) << run.out;
  ASSERT_EQ(m_.restarter.requests.size(), 1u);
  // No delay was given, so the restart is asked for at once, in line with "Windows restarts now."
  // in the report.
  EXPECT_EQ(m_.restarter.requests[0].delaySeconds, 0u);
  EXPECT_EQ(m_.restarter.requests[0].message, RestartMessage(true));
  for (const SuiteSetting& s : SwitchedSuiteLayout(true)) {
    // Its key was deleted above, so there is no switched value to compare.
    if (std::string(s.keyPath) == kPellam) continue;
    EXPECT_EQ(m_.registry.GetValue(s.keyPath, s.valueName), s.value) << s.keyPath;
  }
  bool exists = false;
  EXPECT_EQ(m_.files->Get(m_.paths[0], exists), "A=\"NTSC\"\r\n");

  // Now test passes, so a second set writes nothing and asks nothing.
  EXPECT_EQ(m_.Run({"test", "ntsc"}).exit, ExitCode::Done);
  // Marks where the second set begins in the running list of file-system calls. The slice from
  // here on is checked at the end of the test.
  const std::size_t callsBefore = m_.faulty.Calls().size();
  const Json again = m_.RunJson({"set", "NTSC", "--json", "--restart"}, ExitCode::Done);
  ASSERT_EQ(again["settings"].size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    // Index 7 is Pellam, still missing. The other eight are reported as "already" and not as
    // "switched", since nothing was written to them.
    EXPECT_EQ(again["settings"][i]["outcome"], i == 7 ? "not found" : "already") << i;
    EXPECT_TRUE(again["settings"][i]["reason"].is_null());
  }
  for (const Json& file : again["setupFiles"]) EXPECT_EQ(file["outcome"], "already");
  EXPECT_EQ(again["complete"], true);
  EXPECT_EQ(again["changed"], false);
  EXPECT_EQ(again["restartStarted"], false);
  // No release ever had the key `restart`; restartStarted is the one answer.
  EXPECT_FALSE(again.contains("restart"));
  // Still the one request of the first set: --restart was given again, but a run that changed
  // nothing does not restart Windows. The event log likewise gained no entry.
  EXPECT_EQ(m_.restarter.requests.size(), 1u);
  EXPECT_EQ(m_.eventLog.events.size(), 1u);
  const std::vector<std::string> calls(m_.faulty.Calls().begin() + static_cast<long>(callsBefore), m_.faulty.Calls().end());
  // Only calls that read may appear: opening a file for reading, probing it and asking for the
  // Windows directory. Any other call means that the second set touched a file.
  for (const std::string& call : calls) EXPECT_TRUE(call.rfind("OpenForReading", 0) == 0 || call.rfind("Probe", 0) == 0 ||
                                                    call == "WindowsDirectory") << call;
}

TEST_F(ConsoleRunTest, SetPartlySwitchedNamesWhatWasLeftAndDoesNotRestart) {
  m_.LayOutSuite("PAL");
  m_.LayOutSetupFiles("A=\"PAL\"\r\n");
  m_.files->SetReadOnly(m_.paths[1], true);
  // One failure among the files and one in the registry, each with its own reason. Both are
  // expected in the same report, so neither may end the run early.
  m_.registry.FailSet(kTirrow, "VideoMode", RegStatus::AccessDenied);

  const ConsoleRun run = m_.Run({"set", "ntsc", "--restart"});
  m_.files->SetReadOnly(m_.paths[1], false);

  EXPECT_EQ(run.exit, ExitCode::PartlySwitched);
  // The restart was asked for but must not follow a partial switch; the report says so in its own
  // words below.
  EXPECT_TRUE(m_.restarter.requests.empty());
  EXPECT_NE(run.out.find(m_.paths[1] + ": FAILED: read-only\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Tirrow [VideoMode]: FAILED: access denied\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(m_.paths[0] + ": switched to NTSC\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Windows is not restarted"), std::string::npos) << run.out;
}

TEST_F(ConsoleRunTest, SetJsonGivesTheReasonOfEachFailure) {
  m_.LayOutSuite("NTSC");
  m_.LayOutSetupFiles("A=\"NTSC\"\r\n");
  // The third file can be read and its new text prepared, but putting it in place of the old one
  // fails. The part then counts as failed, not as switched.
  m_.faulty.FailReplace(m_.paths[2], FileStatus::InUse);

  const Json json = m_.RunJson({"set", "pal", "--json"}, ExitCode::PartlySwitched);
  EXPECT_EQ(json["command"], "set");
  EXPECT_EQ(json["standard"], "PAL");
  // Null although the exit code is 1: `error` is for a run that was refused as a whole, while a
  // partial switch gives its reasons part by part.
  EXPECT_TRUE(json["error"].is_null());
  EXPECT_EQ(json["settings"][1]["name"], "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common [VideoMode]");
  EXPECT_EQ(json["settings"][1]["outcome"], "switched");
  ASSERT_EQ(json["setupFiles"].size(), 3u);
  EXPECT_EQ(json["setupFiles"][2]["path"], m_.paths[2]);
  EXPECT_EQ(json["setupFiles"][2]["outcome"], "failed");
  EXPECT_EQ(json["setupFiles"][2]["reason"], "in use by another program");
  EXPECT_EQ(json["complete"], false);
  EXPECT_EQ(json["exitCode"], 1);
}

// ---------------------------------------------------------------- usage

// One line on standard error, as Windows' own tools answer: what was wrong
// and how to get the usage, not the whole usage.
TEST_F(ConsoleRunTest, UsageErrorIsOneLineOnStandardError) {
  m_.LayOutSuite("PAL");
  const MemoryRegistry::Snapshot before = m_.registry.Contents();
  const ConsoleRun run = m_.Run({"set", "secam"});
  EXPECT_EQ(run.exit, ExitCode::UsageError);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vsflipcmd: unknown standard secam. Type \"vsflipcmd /?\" for the usage.\n");
  EXPECT_EQ(m_.registry.Contents(), before);

  // A bare "set" is a usage error, yet with a request for help behind it the run shows the usage
  // and exits with Done.
  for (const char* ask : {"/?", "-?"}) {
    const ConsoleRun help = m_.Run({"set", ask});
    EXPECT_EQ(help.exit, ExitCode::Done);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("\n  5     usage error"), std::string::npos) << help.out;
  }
}

// Windows' own tools keep their help within 79 columns, so that no line
// wraps in a console 80 wide, and write it in their notation: {a | b} one
// of them, <name> a value, [...] optional; with examples.
TEST(ConsoleHelp, FitsAConsoleInWindowsNotation) {
  const std::string usage = UsageText();
  std::size_t start = 0;
  for (int line = 1; start < usage.size(); ++line) {
    const std::size_t end = usage.find('\n', start);
    // Must stop the test. With end at npos, end + 1 wraps round to 0 and the loop would start over
    // from the first line without end.
    ASSERT_NE(end, std::string::npos) << "the help's last line has no line end";
    // The width leaves out the line end, so a line of 79 characters passes and one of 80 does not.
    EXPECT_LE(end - start, 79u) << "line " << line << ": " << usage.substr(start, end - start);
    start = end + 1;
  }
  for (const char* part : {"\nSyntax:\n", "  vsflipcmd test {ntsc | pal} [/detect | /json]\n",
                           "[/restart-delay <seconds>]", "\nExamples:\n  vsflipcmd status\n"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

// A script that asked for JSON parses every outcome, a usage error included;
// its one line still goes to standard error for whoever reads the log.
TEST_F(ConsoleRunTest, JsonComesForEveryOutcome) {
  m_.LayOutAll("NTSC");
  // The rows put the JSON option last, first and in upper case with a slash, and one has no
  // command at all. The delay of 601 is the first number past the upper limit of 600.
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } usageErrors[] = {
      {{"set", "secam", "--json"}, "unknown standard secam"},
      {{"/JSON", "--restart-delay", "601"}, "--restart-delay needs a number of seconds from 0 to 600"},
      {{"test", "pal", "--detect", "--json"},
       "--detect and --json do not go together: a detection rule counts any output as detected"},
  };
  for (const auto& row : usageErrors) {
    SCOPED_TRACE(row.error);
    const ConsoleRun run = m_.Run(row.arguments);
    EXPECT_EQ(run.exit, ExitCode::UsageError);
    const Json usage = Json::parse(run.out);  // one document: a second would not parse
    EXPECT_EQ(usage["error"], row.error);
    // The arguments were not accepted, so no command is named, even where the first word was a
    // valid one such as "set".
    EXPECT_TRUE(usage["command"].is_null());
    EXPECT_EQ(usage["exitCode"], 5);
    EXPECT_EQ(run.err, "vsflipcmd: " + std::string(row.error) + ". Type \"vsflipcmd /?\" for the usage.\n");
  }
  EXPECT_EQ(m_.RunJson({"--json", "/?"}, ExitCode::Done)["command"], "help");
}

// ---------------------------------------------------------------- version

// VSFLIP_PROJECT_VERSION is CMake's project version, given to this test
// apart from the program's generated header.
TEST_F(ConsoleRunTest, VersionIsTheProjectsInEitherSpelling) {
  for (const char* ask : {"--version", "/VERSION"}) {
    const ConsoleRun run = m_.Run({ask});
    EXPECT_EQ(run.exit, ExitCode::Done);
    EXPECT_EQ(run.out, "vsflipcmd " VSFLIP_PROJECT_VERSION "\n");
    EXPECT_EQ(run.err, "");
  }
  const Json json = m_.RunJson({"--version", "--json"}, ExitCode::Done);
  // The raw string is closed and reopened around the macro so that the version is pasted in
  // between. Comparing whole documents means that an extra or missing key fails too; the order of
  // keys does not matter.
  EXPECT_EQ(json, Json::parse(R"({"command": "version", "version": ")" VSFLIP_PROJECT_VERSION
                              R"(", "error": null, "exitCode": 0})"));
  // rfind with position 0 looks at the start of the text only, so this checks that the help opens
  // with the version.
  EXPECT_EQ(m_.Run({"/?"}).out.rfind("vsflipcmd " VSFLIP_PROJECT_VERSION ": ", 0), 0u);
  // --version stands in place of a command and is refused behind one.
  const ConsoleRun misplaced = m_.Run({"status", "--version"});
  EXPECT_EQ(misplaced.exit, ExitCode::UsageError);
  EXPECT_EQ(misplaced.out, "");
}

// Inventory reads the version from whatever document a script kept.
TEST_F(ConsoleRunTest, EveryJsonDocumentNamesTheVersion) {
  m_.LayOutSuite("NTSC");
  // The order matters, as the runs share one machine: it starts on NTSC, so test pal fails first,
  // then the first set pal switches and the second finds nothing to do. That covers both forms of
  // a successful set.
  const std::vector<std::pair<std::vector<std::string>, ExitCode>> runs = {
      {{"status", "--json"}, ExitCode::Done},        {{"test", "pal", "--json"}, ExitCode::NotOnStandard},
      {{"set", "pal", "--json"}, ExitCode::Done},    {{"set", "pal", "--json"}, ExitCode::Done},
      {{"/?", "--json"}, ExitCode::Done},            {{"--version", "--json"}, ExitCode::Done}};
  for (const auto& [arguments, exit] : runs) {
    EXPECT_EQ(m_.RunJson(arguments, exit)["version"], VSFLIP_PROJECT_VERSION) << arguments[0];
  }
  // A usage error's document too; its line goes to standard error.
  EXPECT_EQ(Json::parse(m_.Run({"set", "secam", "--json"}).out)["version"], VSFLIP_PROJECT_VERSION);
  EXPECT_EQ(Json::parse(OutOfMemoryRun("set", true).out)["version"], VSFLIP_PROJECT_VERSION);
  // A machine without the suite, for the document of a refused set.
  Machine bare;
  EXPECT_EQ(bare.RunJson({"set", "pal", "--json"}, ExitCode::NotInstalled)["version"], VSFLIP_PROJECT_VERSION);
}

// "Installed" is the suite's common key, for all three commands: a station
// with the recorder's driver but not the suite is not installed for each,
// and nothing is written there.
TEST(ConsoleDriverOnlyStation, EveryCommandSaysNotInstalled) {
  Machine m;
  // The driver's key alone, without the common key. Its value names NTSC like the setup files, so
  // set ntsc must be refused too and not answered with "already".
  m.registry.PutValue(kDvcr, "VidFormat", RegValue::Text("NTSC"));
  m.LayOutSetupFiles("A=\"NTSC\"\r\n");
  const MemoryRegistry::Snapshot before = m.registry.Contents();
  const std::string notInstalled =
      "Telvio is not installed: its common key HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common (32-bit view) "
      "was not found.";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"status"}, {"test", "ntsc"}, {"test", "pal"}, {"set", "pal", "--restart"},
        {"set", "ntsc", "--msi-exit-codes"}}) {
    SCOPED_TRACE(arguments[0] + " " + (arguments.size() > 1 ? arguments[1] : ""));
    const ConsoleRun text = m.Run(arguments);
    EXPECT_EQ(text.exit, ExitCode::NotInstalled);
    // Both streams are searched together because the commands differ: status gives its verdict on
    // standard output, a refused set on standard error.
    EXPECT_NE((text.out + text.err).find(notInstalled), std::string::npos) << text.out << text.err;
    std::vector<std::string> json = arguments;
    json.push_back("--json");
    const Json document = m.RunJson(json, ExitCode::NotInstalled);
    EXPECT_EQ(document["installed"], false);
    // Only the start is compared, so a command may add more after the shared sentence.
    EXPECT_EQ(document["error"].get<std::string>().rfind(notInstalled, 0), 0u) << document["error"];
  }
  // status still shows what it found.
  const Json status = m.RunJson({"status", "--json"}, ExitCode::NotInstalled);
  EXPECT_EQ(status["settings"][0]["found"], true);
  EXPECT_EQ(status["setupFiles"][0]["exists"], true);
  EXPECT_NE(m.Run({"status"}).out.find("ORVANEDVCR.INF: 1 \"NTSC\""), std::string::npos);

  EXPECT_EQ(m.registry.Contents(), before);
  EXPECT_EQ(m.WriteCalls(), std::vector<std::string>{});
  EXPECT_TRUE(m.restarter.requests.empty());
}

TEST(ConsoleOutOfMemory, OnlySetReadsAsPartlySwitched) {
  EXPECT_EQ(OutOfMemoryRun("status", false).exit, ExitCode::OutOfMemory);
  EXPECT_EQ(OutOfMemoryRun("test", false).exit, ExitCode::OutOfMemory);
  // Memory may run out with some parts already written, so a set gives the code of a partial
  // switch and not one that could pass for "nothing changed".
  EXPECT_EQ(OutOfMemoryRun("set", false).exit, ExitCode::PartlySwitched);
  const Json json = Json::parse(OutOfMemoryRun("test", true).out);
  EXPECT_EQ(json["exitCode"], 7);
  EXPECT_EQ(json["command"], "test");
}

}  // namespace
}  // namespace vsflip::console
