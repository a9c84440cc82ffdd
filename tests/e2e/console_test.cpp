// The real vsflipcmd.exe, started as a script starts it, on the registry and
// setup files of the test prefix: what `status` reports and exits with,
// `test`'s verdicts, `set` switching the whole suite as the dialog's OK does
// or doing nothing where `test` passes, with nothing restarted unless asked
// for, and the README's recipes for deployment tools, run as written.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/cases/suite_keys.h"
#include "tests/cases/suite_layout.h"
#include "tests/e2e/console_program.h"
#include "tests/e2e/file_faults.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/suite_registry.h"
#include "tests/e2e/switching.h"
#include "tools/uidriver/poll.h"

namespace vsflip::e2e {
namespace {

using namespace vsflip::test;
using Json = nlohmann::json;

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string kNotInstalled =
    "Telvio is not installed: its common key HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common (32-bit view) "
    "was not found.";

class ConsoleProgram : public SwitchingTest {
 protected:
  void SetUp() override {
    SwitchingTest::SetUp();
    ASSERT_TRUE(endSessionWatch_.Watching());
  }
  void TearDown() override {
    EXPECT_EQ(endSessionWatch_.SettledRequests(kBound), 0) << "a restart was requested";
    SwitchingTest::TearDown();
  }

  // Runs the program and parses its output; the exit code must be `expected`.
  Json RunJson(const std::string& arguments, DWORD expected) {
    const ConsoleProgramRun run = RunConsoleProgram(arguments);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(expected)) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    Json document = Json::parse(run.out, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << run.out;
    return document;
  }

  static void LayOutSetupFilesOn(bool ntsc) {
    const std::vector<std::string> paths = SetupFilePaths();
    for (std::size_t i = 0; i < paths.size(); ++i) WriteSetupFile(paths[i], SwitchedSetupText(i + 1, ntsc));
  }

  // Every setting and setup file on one standard.
  static void LayOutAllOn(bool ntsc) {
    LayOut(SuiteLayout(ntsc ? "NTSC" : "PAL"));
    LayOutSetupFilesOn(ntsc);
  }

  // Each setup file's last-write time, and whether anything else (a backup,
  // a temporary file) lies beside it.
  static std::string SetupFileTimes() {
    std::string times;
    for (const std::string& path : SetupFilePaths()) {
      WIN32_FILE_ATTRIBUTE_DATA data{};
      if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        times += path + " " + std::to_string(data.ftLastWriteTime.dwHighDateTime) + ":" +
                 std::to_string(data.ftLastWriteTime.dwLowDateTime) + "\n";
      }
    }
    return times + SnapshotSetupFiles();
  }

  const std::vector<std::string> paths_ = SetupFilePaths();
};

// ---------------------------------------------------------------- status

TEST_F(ConsoleProgram, StatusOfAPalSuite) {
  LayOutPalSuite();
  // é in code page 1252, this prefix's: the JSON must carry it as UTF-8.
  ASSERT_EQ(GetACP(), 1252u);
  PutText(kQuesso1, "BlankFrameFile", "D:\\Vid\xE9o\\custom.rdv");
  LayOutSetupFilesOn(false);
  WriteSetupFile(paths_[0] + ".VSTGL-BK", "the original");
  const std::string before = SuiteSnapshot();

  const ConsoleProgramRun text = RunConsoleProgram("status");
  EXPECT_EQ(text.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(text.err, "");
  EXPECT_TRUE(Holds(text.out, "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common [VideoMode]: \"PAL\" (PAL)\n"))
      << text.out;
  EXPECT_TRUE(Holds(text.out, paths_[1] + ": 0 \"NTSC\", 3 \"PAL\" (PAL), backup not made yet")) << text.out;
  EXPECT_TRUE(Holds(text.out, "All parts agree: PAL.")) << text.out;

  const Json status = RunJson("status --json", 0);
  ASSERT_EQ(status["settings"].size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(status["settings"][i]["found"], true) << i;
  EXPECT_EQ(status["settings"][1]["data"], "PAL");
  EXPECT_EQ(status["settings"][3]["data"], 1);
  EXPECT_EQ(status["settings"][3]["standard"], "PAL");
  EXPECT_EQ(status["settings"][4]["data"], "D:\\Vid\xC3\xA9o\\custom.rdv");
  EXPECT_EQ(status["settings"][4]["standard"], "none");
  ASSERT_EQ(status["setupFiles"].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(status["setupFiles"][i]["path"], paths_[i]);
    EXPECT_EQ(status["setupFiles"][i]["palTokens"], 3);
    EXPECT_EQ(status["setupFiles"][i]["ntscTokens"], 0);
    EXPECT_EQ(status["setupFiles"][i]["backup"], i == 0);
    EXPECT_EQ(status["setupFiles"][i]["standard"], "PAL");
  }
  EXPECT_EQ(status["agree"], true);
  EXPECT_EQ(status["standard"], "PAL");
  EXPECT_EQ(status["exitCode"], 0);
  // It only reads.
  EXPECT_EQ(SuiteSnapshot(), before);
}

TEST_F(ConsoleProgram, StatusOfAMixedSuite) {
  LayOutPalSuite();
  PutText(kTirrow, "VideoMode", "NTSC");
  LayOutOriginalSetupFiles();  // each holds both tokens

  const ConsoleProgramRun text = RunConsoleProgram("STATUS");
  EXPECT_EQ(text.exitCode, std::optional<DWORD>(2));
  EXPECT_TRUE(Holds(text.out, "Tirrow [VideoMode]: \"NTSC\" (NTSC)")) << text.out;
  EXPECT_TRUE(Holds(text.out, paths_[2] + ": 1 \"NTSC\", 2 \"PAL\" (mixed)")) << text.out;
  EXPECT_TRUE(Holds(text.out, "The parts disagree.")) << text.out;

  const Json status = RunJson("status /JSON", 2);
  EXPECT_EQ(status["settings"][6]["standard"], "NTSC");
  EXPECT_EQ(status["settings"][7]["standard"], "PAL");
  EXPECT_EQ(status["setupFiles"][0]["standard"], "mixed");
  EXPECT_EQ(status["agree"], false);
  EXPECT_TRUE(status["standard"].is_null());
}

TEST_F(ConsoleProgram, StatusWithoutASuite) {
  const ConsoleProgramRun text = RunConsoleProgram("status");
  EXPECT_EQ(text.exitCode, std::optional<DWORD>(3));
  EXPECT_TRUE(Holds(text.out, "Telvio is not installed")) << text.out;

  const Json status = RunJson("status --json", 3);
  EXPECT_EQ(status["installed"], false);
  for (const Json& setting : status["settings"]) EXPECT_EQ(setting["found"], false);
  for (const Json& file : status["setupFiles"]) EXPECT_EQ(file["exists"], false);
}

// ---------------------------------------------------------------- set

TEST_F(ConsoleProgram, SetNtscThenPal) {
  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  const struct {
    const char* arguments;
    bool ntsc;
  } legs[] = {{"set ntsc", true}, {"--json SET Pal", false}};
  for (const auto& leg : legs) {
    SCOPED_TRACE(leg.arguments);
    const ConsoleProgramRun run = RunConsoleProgram(leg.arguments);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0)) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(SuiteValues(), SwitchedSuite(leg.ntsc));
    // The backups of the first switch are found and left alone.
    EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(leg.ntsc));
    if (leg.ntsc) {
      EXPECT_TRUE(Holds(run.out, "HKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: switched to NTSC")) << run.out;
      EXPECT_TRUE(Holds(run.out, paths_[0] + ": switched to NTSC")) << run.out;
      EXPECT_TRUE(Holds(run.out, "Switched to NTSC.")) << run.out;
    } else {
      const Json json = Json::parse(run.out);
      for (const Json& setting : json["settings"]) EXPECT_EQ(setting["outcome"], "switched") << setting["name"];
      for (const Json& file : json["setupFiles"]) EXPECT_EQ(file["outcome"], "switched") << file["path"];
      EXPECT_EQ(json["complete"], true);
      EXPECT_EQ(json["restart"], false);
    }
  }
}

TEST_F(ConsoleProgram, SetWithAReadOnlySetupFileIsPartlySwitched) {
  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  Files expected = SwitchedSetupFiles(true);
  expected[paths_[1]] = OriginalSetupText(2);
  {
    ReadOnlyFile readOnly(paths_[1]);
    const ConsoleProgramRun run = RunConsoleProgram("set ntsc");
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(1)) << run.out << run.err;
    EXPECT_TRUE(Holds(run.out, paths_[1] + ": FAILED: read-only")) << run.out;
    EXPECT_TRUE(Holds(run.out, paths_[0] + ": switched to NTSC")) << run.out;
    EXPECT_TRUE(Holds(run.out, "Partly switched to NTSC")) << run.out;
    EXPECT_TRUE(readOnly.ReadOnly());
  }
  EXPECT_EQ(ReadSetupFiles(), expected);
  EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
}

// ---------------------------------------------------------------- test

TEST_F(ConsoleProgram, TestOnEachKindOfMachine) {
  const std::string onPal = "On PAL: every setting and setup file found is on PAL.\n";
  const struct {
    const char* name;
    std::function<void()> layOut;
    DWORD exit;
    std::string firstLine;  // of `test pal`
    std::string detect;     // all of `test pal --detect`
  } rows[] = {
      {"PAL", [] { LayOutAllOn(false); }, 0, onPal, onPal},
      {"NTSC", [] { LayOutAllOn(true); }, 1, "Not on PAL:\n", ""},
      {"mixed",
       [] {
         LayOutAllOn(false);
         PutText(kTirrow, "VideoMode", "NTSC");
       },
       1, "Not on PAL:\n  HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\Tirrow [VideoMode]: \"NTSC\" (NTSC)\n", ""},
      {"no suite", [] {}, 3, kNotInstalled + "\n", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ResetSuiteKeys();
    RemoveSetupFiles();
    row.layOut();
    const std::string before = SuiteSnapshot() + SetupFileTimes();

    const ConsoleProgramRun test = RunConsoleProgram("test pal");
    EXPECT_EQ(test.exitCode, std::optional<DWORD>(row.exit));
    EXPECT_EQ(test.out.substr(0, row.firstLine.size()), row.firstLine) << test.out;
    EXPECT_EQ(test.err, "");
    const ConsoleProgramRun detect = RunConsoleProgram("test PAL /detect");
    EXPECT_EQ(detect.exitCode, std::optional<DWORD>(0));
    EXPECT_EQ(detect.out, row.detect);
    EXPECT_EQ(RunJson("test pal --json", row.exit)["onStandard"], row.exit == 0);
    EXPECT_EQ(SuiteSnapshot() + SetupFileTimes(), before);
  }
}

// ---------------------------------------------------------------- set and its signals

// Already on PAL, with a read-only setup file that would make a switch
// partial: nothing is written, no backup appears, no restart is asked.
TEST_F(ConsoleProgram, SetWhereTestPassesWritesNothing) {
  LayOutAllOn(false);
  const std::string before = SuiteSnapshot() + SetupFileTimes();
  ReadOnlyFile readOnly(paths_[1]);

  const ConsoleProgramRun run = RunConsoleProgram("set pal --restart");
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(run.out, "Already on PAL; nothing changed.\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(SuiteSnapshot() + SetupFileTimes(), before);
}

TEST_F(ConsoleProgram, MsiExitCodesSayWhetherARestartIsNeeded) {
  LayOutAllOn(false);
  const ConsoleProgramRun first = RunConsoleProgram("set ntsc --msi-exit-codes");
  EXPECT_EQ(first.exitCode, std::optional<DWORD>(3010)) << first.out << first.err;
  EXPECT_TRUE(Holds(first.out, "Switched to NTSC.\nRestart Windows to finish the switch.\n")) << first.out;
  EXPECT_EQ(SuiteValues(), SwitchedSuite(true));

  const Json again = RunJson("set ntsc --msi-exit-codes --json", 0);
  EXPECT_EQ(again["changed"], false);
  EXPECT_EQ(again["restartRequired"], false);
  EXPECT_EQ(again["restartStarted"], false);
}

// Exit 3 names its own cause, not exit 4's.
TEST_F(ConsoleProgram, SetWithoutASuiteSaysItIsNotInstalled) {
  const ConsoleProgramRun missing = RunConsoleProgram("set pal");
  EXPECT_EQ(missing.exitCode, std::optional<DWORD>(3));
  EXPECT_EQ(missing.err, kNotInstalled + " Nothing was changed.\n");
}

// The recorder's driver without the suite (no common key): status, test
// and set all say "not installed" with exit code 3, status still shows what
// it found, and nothing is written.
TEST_F(ConsoleProgram, DriverOnlyStationIsNotInstalledForEveryCommand) {
  PutText(kDvcr, "VidFormat", "NTSC");
  LayOutSetupFilesOn(true);
  const std::string before = SuiteSnapshot() + SetupFileTimes();
  for (const char* arguments : {"status", "test pal", "test ntsc", "set pal --restart", "set pal --msi-exit-codes"}) {
    SCOPED_TRACE(arguments);
    const ConsoleProgramRun text = RunConsoleProgram(arguments);
    EXPECT_EQ(text.exitCode, std::optional<DWORD>(3)) << text.out << text.err;
    EXPECT_TRUE(Holds(text.out + text.err, kNotInstalled)) << text.out << text.err;
    const Json json = RunJson(std::string(arguments) + " --json", 3);
    EXPECT_EQ(json["installed"], false);
    EXPECT_EQ(json["exitCode"], 3);
  }
  const ConsoleProgramRun status = RunConsoleProgram("status");
  EXPECT_TRUE(Holds(status.out, "HKLM\\SOFTWARE\\Orvane\\DVCR [VidFormat]: \"NTSC\" (NTSC)\n")) << status.out;
  EXPECT_EQ(RunConsoleProgram("test ntsc --detect").out, "");
  EXPECT_EQ(SuiteSnapshot() + SetupFileTimes(), before);
}

// Ctrl+C while `set` waits for a setup file another program holds: the
// switch goes on to its end, every part of it is switched and reported, and
// only then does the program end as Ctrl+C ends it.
TEST_F(ConsoleProgram, CtrlCDuringSetWaitsForTheWholeSwitchAndItsReport) {
  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  const Values before = SuiteValues();
  auto held = std::make_unique<HeldOpenFile>(paths_[0]);
  ASSERT_TRUE(held->Held());
  bool pressed = false;
  const ConsoleProgramRun run = RunConsoleProgram("set ntsc", [&](DWORD processId) {
    // The first setting is written before the setup files: from then on the
    // program is in its switch, and soon waits for the held file.
    if (!uidriver::PollUntil(kBound, [&] { return SuiteValues() != before; })) return;
    pressed = PressCtrlCInConsoleOf(processId);
    // Released well within the program's wait for it.
    Sleep(700);
    held.reset();
  });
  ASSERT_TRUE(pressed);
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(STATUS_CONTROL_C_EXIT)) << run.out << run.err;
  for (const std::string& path : paths_) EXPECT_TRUE(Holds(run.out, path + ": switched to NTSC")) << run.out;
  EXPECT_TRUE(Holds(run.out, "Switched to NTSC.")) << run.out;
  EXPECT_TRUE(Holds(run.err, "interrupted")) << run.err;
  EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
  EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(true));
}

TEST_F(ConsoleProgram, UsageErrorWritesNothing) {
  LayOutPalSuite();
  const std::string before = SuiteSnapshot();
  const ConsoleProgramRun run = RunConsoleProgram("set secam");
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(5));
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(Holds(run.err, "Exit codes:")) << run.err;
  EXPECT_EQ(SuiteSnapshot(), before);

  // A script that asked for JSON gets JSON, on standard output; the usage
  // still goes to standard error.
  const ConsoleProgramRun json = RunConsoleProgram("set secam --json");
  EXPECT_EQ(json.exitCode, std::optional<DWORD>(5));
  EXPECT_EQ(Json::parse(json.out)["error"], "unknown standard secam");
  EXPECT_TRUE(Holds(json.err, "Exit codes:")) << json.err;
  EXPECT_EQ(RunConsoleProgram("-?").exitCode, std::optional<DWORD>(0));
}

// A detection rule reads "exit 0 with output" as detected: the detection
// form with a document, which would always detect, is refused.
TEST_F(ConsoleProgram, DetectWithJsonIsAUsageError) {
  LayOutAllOn(true);
  const std::string before = SuiteSnapshot() + SetupFileTimes();
  const ConsoleProgramRun run = RunConsoleProgram("test pal --detect --json");
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(5));
  const Json document = Json::parse(run.out, nullptr, false);
  ASSERT_FALSE(document.is_discarded()) << run.out;
  EXPECT_EQ(document["error"], "--detect and --json do not go together: a detection rule counts any output as detected");
  EXPECT_EQ(document["exitCode"], 5);
  EXPECT_TRUE(Holds(run.err, "vsflipcmd: --detect and --json do not go together")) << run.err;
  EXPECT_TRUE(Holds(run.err, "Exit codes:")) << run.err;
  // Without --json the form stays: exit 0, and nothing printed off PAL.
  const ConsoleProgramRun detect = RunConsoleProgram("test pal --detect");
  EXPECT_EQ(detect.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(detect.out, "");
  EXPECT_EQ(SuiteSnapshot() + SetupFileTimes(), before);
}

// ---------------------------------------------------------------- the README's recipes

// Configuration Manager's detection script: installed when it exits 0 and
// prints something, not installed when it exits 0 and prints nothing.
TEST_F(ConsoleProgram, RecipeDetectionScript) {
  for (bool ntsc : {false, true}) {
    LayOutAllOn(ntsc);
    const ConsoleProgramRun run = RunCmdLine("vsflipcmd.exe test pal --detect");
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
    EXPECT_EQ(run.out.empty(), ntsc) << run.out;
  }
}

// Intune's remediation pair: the fix runs when detection exits 1; the fix
// reports 3010 after a switch, and detection passes after it.
TEST_F(ConsoleProgram, RecipeRemediationPair) {
  LayOutAllOn(true);
  EXPECT_EQ(RunCmdLine("vsflipcmd.exe test pal").exitCode, std::optional<DWORD>(1));
  EXPECT_EQ(RunCmdLine("vsflipcmd.exe set pal --msi-exit-codes").exitCode, std::optional<DWORD>(3010));
  const ConsoleProgramRun detect = RunCmdLine("vsflipcmd.exe test pal");
  EXPECT_EQ(detect.exitCode, std::optional<DWORD>(0));
  EXPECT_LE(detect.out.size(), 2048u);
}

// Ansible's win_command with changed_when from the document's `changed`,
// and PowerShell's ConvertFrom-Json of every outcome.
TEST_F(ConsoleProgram, RecipeAnsibleAndConvertFromJson) {
  LayOutAllOn(true);
  const ConsoleProgramRun first = RunCmdLine("vsflipcmd.exe set pal --json");
  EXPECT_EQ(first.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(Json::parse(first.out)["changed"], true);
  const ConsoleProgramRun second = RunCmdLine("vsflipcmd.exe set pal --json");
  EXPECT_EQ(second.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(Json::parse(second.out)["changed"], false);
  EXPECT_EQ(Json::parse(RunCmdLine("vsflipcmd.exe status --json").out)["standard"], "PAL");
}

// The Group Policy start-up script's line, on a machine already switched: it
// runs at every boot, writes nothing and restarts nothing; its lines go to
// the log file.
TEST_F(ConsoleProgram, RecipeStartupScriptLine) {
  LayOutAllOn(false);
  const std::string before = SuiteSnapshot() + SetupFileTimes();
  const std::string log = WindowsDirectory() + "\\Temp\\vsflipcmd.log";
  DeleteFileA(log.c_str());
  const ConsoleProgramRun run =
      RunCmdLine("vsflipcmd.exe set pal --restart --restart-delay 60 >> \"%SystemRoot%\\Temp\\vsflipcmd.log\" 2>&1");
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(0)) << run.out << run.err;
  EXPECT_EQ(SuiteSnapshot() + SetupFileTimes(), before);
  bool exists = false;
  std::string logged;
  if (FILE* file = std::fopen(log.c_str(), "rb")) {
    exists = true;
    char buffer[512];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) logged.append(buffer, got);
    std::fclose(file);
  }
  EXPECT_TRUE(exists);
  EXPECT_EQ(logged, "Already on PAL; nothing changed.\n");
  DeleteFileA(log.c_str());
}

}  // namespace
}  // namespace vsflip::e2e
