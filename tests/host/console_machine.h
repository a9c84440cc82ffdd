#pragma once
// A machine for vsflipcmd's host runs: the suite's registry in memory, its
// setup files in a host folder behind a file system that can be told to
// fail, and an event log and restarter that keep what they are asked.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/run_console.h"
#include "setupfile/setup_files.h"
#include "tests/cases/file_lab.h"
#include "tests/cases/suite_layout.h"
#include "tests/doubles/faulty_file_system.h"
#include "tests/doubles/memory_registry.h"
#include "tests/doubles/recording_event_log.h"
#include "tests/doubles/recording_restarter.h"
#include "tests/doubles/scripted_switch_lock.h"
#include "tests/doubles/stand_in_code_pages.h"

namespace vsflip::console {

using Json = nlohmann::json;

// Code page 1252 as UTF-8, so a case can show that machine texts pass
// through the conversion and nothing else does.
inline std::string Latin1ToUtf8(const std::string& ansi) {
  std::string utf8;
  for (unsigned char c : ansi) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | c >> 6);
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

struct Machine {
  Machine() {
    std::string windowsDirectory;
    EXPECT_EQ(files->Port().WindowsDirectory(windowsDirectory), FileStatus::Ok);
    paths = SetupFilePaths(windowsDirectory, codePage);
  }

  /// The machine's ports, with another event log or restarter when given.
  Ports PortsWith(EventLog& log, Restarter& restart) {
    return {registry, faulty, codePage, log, lock, restart, waits};
  }
  Ports AllPorts() { return PortsWith(eventLog, restarter); }

  ConsoleRun Run(const std::vector<std::string>& arguments) {
    Ports ports = AllPorts();
    return RunConsole(arguments, ports, Latin1ToUtf8);
  }

  Json RunJson(const std::vector<std::string>& arguments, ExitCode expected) {
    const ConsoleRun run = Run(arguments);
    EXPECT_EQ(run.exit, expected);
    EXPECT_EQ(run.err, "");
    return Json::parse(run.out);
  }

  void LayOutSuite(const std::string& standard) {
    for (const test::SuiteSetting& s : test::SuiteLayout(standard)) registry.PutValue(s.keyPath, s.valueName, s.value);
  }
  void LayOutSetupFiles(const std::string& text) {
    for (const std::string& path : paths) files->Put(path, text);
  }
  /// The suite and its setup files all on one standard, "NTSC" or "PAL".
  void LayOutAll(const std::string& standard) {
    LayOutSuite(standard);
    LayOutSetupFiles("A=\"" + standard + "\"\r\nB=\"" + standard + "\"\r\n");
  }
  /// The file-system calls that change something, from the first on.
  std::vector<std::string> WriteCalls() const {
    std::vector<std::string> writes;
    for (const std::string& call : faulty.Calls()) {
      for (const char* op : {"CreateForWriting ", "SetMarks ", "Remove ", "MoveToFreeName ", "Replace "}) {
        if (call.rfind(op, 0) == 0) writes.push_back(call);
      }
    }
    return writes;
  }

  MemoryRegistry registry;
  std::unique_ptr<test::FileLab> files = test::MakeFileLab();
  test::FaultyFileSystem faulty{files->Port()};
  SingleByteCodePage codePage;
  test::RecordingEventLog eventLog;
  test::RecordingRestarter restarter;
  test::ScriptedSwitchLock lock;
  WaitsForOthers waits;
  std::array<std::string, 3> paths;
};

}  // namespace vsflip::console
