// The real vsflipcmd.exe, started as a script starts it, on the registry and
// setup files of the test prefix: what `status` reports and exits with,
// `test`'s verdicts, `set` switching the whole suite as the dialog's OK does
// or doing nothing where `test` passes, with nothing restarted unless asked
// for, and the deployment guide's recipes for deployment tools, run as written.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/cases/suite_keys.h"
#include "tests/cases/suite_layout.h"
#include "tests/e2e/build_folder.h"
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

// A whole file's bytes; nothing when it cannot be opened.
std::optional<std::string> FileText(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  std::fclose(file);
  return text;
}

// The deployment guide (docs/deployment.md), which the build copies beside the programs.
std::string DeploymentGuide() { return FileText(BuildFolder() + "\\deployment.md").value_or(""); }

// The body of the first code block fenced as `language` after `heading` in the deployment guide.
std::string GuideBlock(const std::string& heading, const std::string& language) {
  const std::string guide = DeploymentGuide();
  const std::size_t at = guide.find(heading);
  if (at == std::string::npos) return {};
  const std::string fence = "```" + language + "\n";
  const std::size_t start = guide.find(fence, at);
  if (start == std::string::npos) return {};
  const std::size_t end = guide.find("```", start + fence.size());
  return end == std::string::npos ? std::string() : guide.substr(start + fence.size(), end - start - fence.size());
}

// The version of vsflipcmd.exe's version record, as major.minor.patch.
std::string VersionRecordOf(const std::string& program) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
  std::vector<char> record(size);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (size == 0 || !GetFileVersionInfoA(program.c_str(), 0, size, record.data()) ||
      !VerQueryValueA(record.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr) {
    return "(no version record)";
  }
  return std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." + std::to_string(LOWORD(fixed->dwProductVersionMS)) +
         "." + std::to_string(HIWORD(fixed->dwProductVersionLS));
}
const std::string kNotInstalled =
    "Telvio is not installed: its common key HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common (32-bit view) "
    "was not found.";

class ConsoleProgram : public SwitchingTest {
 protected:
  void SetUp() override {
    SwitchingTest::SetUp();
    ASSERT_TRUE(m_endSessionWatch.Watching());
  }
  void TearDown() override {
    EXPECT_EQ(m_endSessionWatch.SettledRequests(kBound), 0) << "a restart was requested";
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

  const std::vector<std::string> m_paths = SetupFilePaths();
};

// ---------------------------------------------------------------- status

TEST_F(ConsoleProgram, StatusOfAPalSuite) {
  LayOutPalSuite();
  // é in code page 1252, this prefix's: the JSON must carry it as UTF-8.
  ASSERT_EQ(GetACP(), 1252u);
  PutText(kQuesso1, "BlankFrameFile", "D:\\Vid\xE9o\\custom.rdv");
  LayOutSetupFilesOn(false);
  WriteSetupFile(m_paths[0] + ".VSTGL-BK", "the original");
  const std::string before = SuiteSnapshot();

  const ConsoleProgramRun text = RunConsoleProgram("status");
  EXPECT_EQ(text.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(text.err, "");
  EXPECT_TRUE(Holds(text.out, "HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common [VideoMode]: \"PAL\" (PAL)\n"))
      << text.out;
  EXPECT_TRUE(Holds(text.out, m_paths[1] + ": 0 \"NTSC\", 3 \"PAL\" (PAL), backup not made yet")) << text.out;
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
    EXPECT_EQ(status["setupFiles"][i]["path"], m_paths[i]);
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
  EXPECT_TRUE(Holds(text.out, m_paths[2] + ": 1 \"NTSC\", 2 \"PAL\" (mixed)")) << text.out;
  EXPECT_TRUE(Holds(text.out, "The parts disagree.")) << text.out;

  const Json status = RunJson("status /JSON", 2);
  EXPECT_EQ(status["settings"][6]["standard"], "NTSC");
  EXPECT_EQ(status["settings"][7]["standard"], "PAL");
  EXPECT_EQ(status["setupFiles"][0]["standard"], "mixed");
  EXPECT_EQ(status["agree"], false);
  EXPECT_TRUE(status["standard"].is_null());
}

// A value holding control characters: shown by name in the text, so that
// it cannot clear the screen or forge a line; kept in the JSON document,
// which escapes them and still parses.
TEST_F(ConsoleProgram, StatusShowsAValuesControlCharactersByName) {
  LayOutPalSuite();
  LayOutSetupFilesOn(false);
  const std::string value = "PAL\x1B[2J\x07\rAll parts agree: NTSC.";
  PutText(kTirrow, "VideoMode", value);

  const ConsoleProgramRun text = RunConsoleProgram("status");
  EXPECT_EQ(text.exitCode, std::optional<DWORD>(2));
  EXPECT_TRUE(Holds(text.out, "Tirrow [VideoMode]: \"PAL<ESC>[2J<BEL><CR>All parts agree: NTSC.\" (other)\n"))
      << text.out;
  EXPECT_EQ(std::count_if(text.out.begin(), text.out.end(), [](char c) { return c != '\n' && c >= 0 && c < 0x20; }), 0)
      << text.out;

  const Json status = RunJson("status --json", 2);
  EXPECT_EQ(status["settings"][6]["data"], value);
  EXPECT_EQ(status["settings"][6]["standard"], "other");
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
      EXPECT_TRUE(Holds(run.out, m_paths[0] + ": switched to NTSC")) << run.out;
      EXPECT_TRUE(Holds(run.out, "Switched to NTSC.")) << run.out;
    } else {
      const Json json = Json::parse(run.out);
      for (const Json& setting : json["settings"]) EXPECT_EQ(setting["outcome"], "switched") << setting["name"];
      for (const Json& file : json["setupFiles"]) EXPECT_EQ(file["outcome"], "switched") << file["path"];
      EXPECT_EQ(json["complete"], true);
      EXPECT_EQ(json["restartStarted"], false);
      EXPECT_FALSE(json.contains("restart"));
    }
  }
}

TEST_F(ConsoleProgram, SetWithAReadOnlySetupFileIsPartlySwitched) {
  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  Files expected = SwitchedSetupFiles(true);
  expected[m_paths[1]] = OriginalSetupText(2);
  {
    ReadOnlyFile readOnly(m_paths[1]);
    const ConsoleProgramRun run = RunConsoleProgram("set ntsc");
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(1)) << run.out << run.err;
    EXPECT_TRUE(Holds(run.out, m_paths[1] + ": FAILED: read-only")) << run.out;
    EXPECT_TRUE(Holds(run.out, m_paths[0] + ": switched to NTSC")) << run.out;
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
  ReadOnlyFile readOnly(m_paths[1]);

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
  auto held = std::make_unique<HeldOpenFile>(m_paths[0]);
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
  for (const std::string& path : m_paths) EXPECT_TRUE(Holds(run.out, path + ": switched to NTSC")) << run.out;
  EXPECT_TRUE(Holds(run.out, "Switched to NTSC.")) << run.out;
  EXPECT_TRUE(Holds(run.err, "interrupted")) << run.err;
  EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
  EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(true));
}

// A usage error is one line on standard error, as Windows' own tools give
// it: what was wrong and how to get the usage.
TEST_F(ConsoleProgram, UsageErrorWritesNothing) {
  LayOutPalSuite();
  const std::string before = SuiteSnapshot();
  const std::string oneLine = "vsflipcmd: unknown standard secam. Type \"vsflipcmd /?\" for the usage.\n";
  const ConsoleProgramRun run = RunConsoleProgram("set secam");
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(5));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, oneLine);
  EXPECT_EQ(SuiteSnapshot(), before);

  // A script that asked for JSON gets JSON, on standard output; the line
  // still goes to standard error.
  const ConsoleProgramRun json = RunConsoleProgram("set secam --json");
  EXPECT_EQ(json.exitCode, std::optional<DWORD>(5));
  EXPECT_EQ(Json::parse(json.out)["error"], "unknown standard secam");
  EXPECT_EQ(json.err, oneLine);
  EXPECT_EQ(RunConsoleProgram("-?").exitCode, std::optional<DWORD>(0));
}

// The help as a console 80 columns wide shows it: no line wraps.
TEST_F(ConsoleProgram, HelpFitsAConsole) {
  const ConsoleProgramRun run = RunConsoleProgram("/?");
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(Holds(run.out, "\nExamples:\n")) << run.out;
  std::size_t start = 0;
  while (start < run.out.size()) {
    std::size_t end = run.out.find('\n', start);
    if (end == std::string::npos) end = run.out.size();
    EXPECT_LE(end - start, 79u) << run.out.substr(start, end - start);
    start = end + 1;
  }
}

// What inventory reads: the version printed is the one the program's
// version record carries, in both spellings of the option.
TEST_F(ConsoleProgram, VersionIsTheVersionRecords) {
  const std::string expected = "vsflipcmd " + VersionRecordOf(BuildFolder() + "\\vsflipcmd.exe") + "\n";
  for (const char* ask : {"--version", "/Version"}) {
    const ConsoleProgramRun run = RunConsoleProgram(ask);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0)) << ask;
    EXPECT_EQ(run.out, expected) << ask;
    EXPECT_EQ(run.err, "") << ask;
  }
  const Json json = RunJson("--version --json", 0);
  EXPECT_EQ(json["command"], "version");
  EXPECT_EQ("vsflipcmd " + json["version"].get<std::string>() + "\n", expected);
  EXPECT_EQ(RunJson("status --json", 3)["version"], json["version"]);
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
  EXPECT_EQ(run.err,
            "vsflipcmd: --detect and --json do not go together: a detection rule counts any output as detected. "
            "Type \"vsflipcmd /?\" for the usage.\n");
  // Without --json the form stays: exit 0, and nothing printed off PAL.
  const ConsoleProgramRun detect = RunConsoleProgram("test pal --detect");
  EXPECT_EQ(detect.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(detect.out, "");
  EXPECT_EQ(SuiteSnapshot() + SetupFileTimes(), before);
}

// ---------------------------------------------------------------- the deployment guide's recipes

// The vsflipcmd command lines the recipe tests below run, each as the
// deployment guide writes it; a recipe changed there must be changed here too.
TEST_F(ConsoleProgram, RecipeLinesAreTheDeploymentGuides) {
  const std::string guide = DeploymentGuide();
  ASSERT_FALSE(guide.empty()) << "deployment.md is not beside the programs";
  for (const char* line : {
           "& $vsflipcmd test pal --detect\n",
           "& $vsflipcmd test pal\n",
           "& $vsflipcmd set pal --msi-exit-codes\n",
           "\\vsflip\\vsflipcmd.exe\" set pal --msi-exit-codes`",
           "vsflipcmd.exe\" test pal'\n",
           "vsflipcmd.exe\" set pal --msi-exit-codes --json'\n",
           "& $vsflipcmd status --json |",
           "`set pal --restart --restart-delay 600`",
       }) {
    EXPECT_TRUE(Holds(guide, line)) << line;
  }
}

// Configuration Manager's detection script: installed when it exits 0 and
// prints something, not installed when it exits 0 and prints nothing.
// On a station without the suite it is "not installed" too.
TEST_F(ConsoleProgram, RecipeDetectionScript) {
  const ConsoleProgramRun bare = RunCmdLine("vsflipcmd.exe test pal --detect");
  EXPECT_EQ(bare.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(bare.out, "");
  for (bool ntsc : {false, true}) {
    LayOutAllOn(ntsc);
    const ConsoleProgramRun run = RunCmdLine("vsflipcmd.exe test pal --detect");
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
    EXPECT_EQ(run.out.empty(), ntsc) << run.out;
  }
}

// Intune's remediation pair: the fix runs when detection exits 1; the fix
// reports 3010 after a switch, and detection passes after it. Without the
// suite detection sees 3, which the recipe turns into "no issue".
TEST_F(ConsoleProgram, RecipeRemediationPair) {
  const ConsoleProgramRun bare = RunCmdLine("vsflipcmd.exe test pal");
  EXPECT_EQ(bare.exitCode, std::optional<DWORD>(3));
  EXPECT_TRUE(Holds(bare.out, "Telvio is not installed")) << bare.out;
  LayOutAllOn(true);
  EXPECT_EQ(RunCmdLine("vsflipcmd.exe test pal").exitCode, std::optional<DWORD>(1));
  EXPECT_EQ(RunCmdLine("vsflipcmd.exe set pal --msi-exit-codes").exitCode, std::optional<DWORD>(3010));
  const ConsoleProgramRun detect = RunCmdLine("vsflipcmd.exe test pal");
  EXPECT_EQ(detect.exitCode, std::optional<DWORD>(0));
  EXPECT_LE(detect.out.size(), 2048u);
  // The maintenance window's line, on a station it has nothing to do on:
  // no restart is asked (the fixture's watch checks).
  EXPECT_EQ(RunCmdLine("vsflipcmd.exe set pal --restart --restart-delay 600").exitCode, std::optional<DWORD>(0));
}

// Ansible: the read-only task's rc decides whether the switch task runs
// (3, no suite: never), whose rc and document say changed; PowerShell's
// ConvertFrom-Json reads status.
TEST_F(ConsoleProgram, RecipeAnsibleAndConvertFromJson) {
  EXPECT_EQ(RunCmdLine("vsflipcmd.exe test pal").exitCode, std::optional<DWORD>(3));
  LayOutAllOn(true);
  EXPECT_EQ(RunCmdLine("vsflipcmd.exe test pal").exitCode, std::optional<DWORD>(1));
  const ConsoleProgramRun first = RunCmdLine("vsflipcmd.exe set pal --msi-exit-codes --json");
  EXPECT_EQ(first.exitCode, std::optional<DWORD>(3010));
  EXPECT_EQ(Json::parse(first.out)["changed"], true);
  EXPECT_EQ(RunCmdLine("vsflipcmd.exe test pal").exitCode, std::optional<DWORD>(0));
  const ConsoleProgramRun second = RunCmdLine("vsflipcmd.exe set pal --msi-exit-codes --json");
  EXPECT_EQ(second.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(Json::parse(second.out)["changed"], false);
  EXPECT_EQ(Json::parse(RunCmdLine("vsflipcmd.exe status --json").out)["standard"], "PAL");
}

// The Group Policy start-up script, the deployment guide's .cmd file itself,
// run by cmd as at start-up, logging where only administrators can write: with the program missing from where the MSI puts it,
// on a station without the suite, and on one already switched (where it runs
// at every boot, writes nothing and restarts nothing). A station to switch
// would restart this prefix; console_restart.sh covers that request.
TEST_F(ConsoleProgram, RecipeStartupScript) {
  const std::string script = GuideBlock("### Group Policy start-up script", "bat");
  ASSERT_TRUE(Holds(script, "set pal --restart --restart-delay 60")) << script;
  // Never a log at a fixed name in a folder users may write to.
  EXPECT_FALSE(Holds(script, "\\Temp\\")) << script;
  const std::string folder = FreshScratchFolder("startup-script");
  const std::string scriptPath = folder + "\\vsflip-startup.cmd";
  {
    // cmd reads a batch file's lines to CR LF as well as to LF.
    FILE* file = std::fopen(scriptPath.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(script.data(), 1, script.size(), file);
    std::fclose(file);
  }
  char programFiles[MAX_PATH] = {};
  ASSERT_NE(GetEnvironmentVariableA("ProgramFiles(x86)", programFiles, MAX_PATH), 0u);
  const std::string installed = std::string(programFiles) + "\\vsflip";
  // Windows' own log folder, which every Windows has (and this prefix may lack).
  const std::string logs = WindowsDirectory() + "\\Logs";
  ASSERT_TRUE(CreateDirectoryA(logs.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  const std::string log = logs + "\\vsflipcmd.log";
  const auto uninstall = [&] {
    DeleteFileA((installed + "\\vsflipcmd.exe").c_str());
    RemoveDirectoryA(installed.c_str());
  };
  uninstall();
  const auto run = [&](DWORD expected) {
    DeleteFileA(log.c_str());
    const ConsoleProgramRun ran = RunCmdLine("\"" + scriptPath + "\"");
    EXPECT_EQ(ran.exitCode, std::optional<DWORD>(expected)) << ran.out << ran.err;
    return FileText(log).value_or("(no log)");
  };
  // Each line of the log starts with the date and time, as %DATE% %TIME% give them.
  const auto stamped = [](const std::string& logged, const std::string& line) {
    const std::size_t at = logged.find(line);
    if (at == std::string::npos) return false;
    const std::size_t start = logged.rfind('\n', at) == std::string::npos ? 0 : logged.rfind('\n', at) + 1;
    const std::string stamp = logged.substr(start, at - start);
    return std::any_of(stamp.begin(), stamp.end(), [](unsigned char c) { return std::isdigit(c); }) &&
           Holds(stamp, ":");
  };

  LayOutAllOn(false);
  const std::string before = SuiteSnapshot() + SetupFileTimes();
  std::string logged = run(2);
  EXPECT_TRUE(stamped(logged, "vsflip is not installed: \"" + installed + "\\vsflipcmd.exe\" is missing")) << logged;

  ASSERT_TRUE(CreateDirectoryA(installed.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(CopyInto(BuildFolder() + "\\vsflipcmd.exe", installed));
  logged = run(0);
  EXPECT_TRUE(stamped(logged, "vsflipcmd set pal\r\nAlready on PAL; nothing changed.\n")) << logged;
  EXPECT_TRUE(stamped(logged, "exit code 0")) << logged;
  EXPECT_EQ(SuiteSnapshot() + SetupFileTimes(), before);

  ResetSuiteKeys();
  RemoveSetupFiles();
  logged = run(0);
  EXPECT_TRUE(stamped(logged, "Telvio is not installed; nothing to switch")) << logged;
  EXPECT_FALSE(Holds(logged, "vsflipcmd set pal")) << logged;

  uninstall();
  DeleteFileA(log.c_str());
}

}  // namespace
}  // namespace vsflip::e2e
