// The read-me the zip carries (packaging/README.txt.in) is the one document
// a user who downloads the zip has, so it may not fall behind the program:
// it names every command, option and exit code vsflipcmd has. What the
// program has is read where the program gets it: the commands and options
// its parser knows (console/command_line.cpp), its exit codes
// (console/exit_code.h and the interrupted run's code) and its help.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "console/console_events.h"
#include "console/text_output.h"

namespace vsflip::console {
namespace {

std::string SourceText(const std::string& path) {
  std::ifstream file(std::string(VSFLIP_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::set<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::set<std::string> found;
  const std::regex expression(pattern);
  for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it) found.insert((*it)[1]);
  return found;
}

std::set<std::string> ParserCommands() { return Matches(SourceText("console/command_line.cpp"), R"re(verb == "([a-z]+)")re"); }

std::set<std::string> ParserOptions() {
  std::set<std::string> options = Matches(SourceText("console/command_line.cpp"), R"re(option == "([a-z-]+)")re");
  options.insert("?");
  return options;
}

std::string Hex(unsigned long code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%lX", code);
  return text;
}

std::set<std::string> ExitCodes() {
  std::set<std::string> codes = Matches(SourceText("console/exit_code.h"), R"re(= (\d+),)re");
  codes.insert(Hex(kInterruptedExitCode));
  return codes;
}

// The part of `text` from its line "Exit codes..." to the next empty line.
std::string ExitCodeList(const std::string& text) {
  const std::size_t start = text.find("\nExit codes");
  if (start == std::string::npos) return {};
  const std::size_t end = text.find("\n\n", start + 1);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool ListsCode(const std::string& list, const std::string& code) {
  return std::regex_search(list, std::regex("\n +" + code + "(\\s|,)"));
}

// The sources are read as the test expects them: a parser rewritten so
// that nothing is found here must fail, not pass with nothing to check.
TEST(ReadmeTxt, WhatTheProgramHasIsFound) {
  EXPECT_EQ(ParserCommands(), (std::set<std::string>{"set", "status", "test"}));
  EXPECT_TRUE(ParserOptions().count("json") && ParserOptions().count("restart-delay"));
  EXPECT_TRUE(ExitCodes().count("0") && ExitCodes().count("3010") && ExitCodes().count("0xC000013A"));
}

TEST(ReadmeTxt, HelpNamesEveryCommandOptionAndExitCode) {
  const std::string usage = UsageText();
  for (const std::string& command : ParserCommands()) {
    EXPECT_NE(usage.find("vsflipcmd " + command + " "), std::string::npos) << command;
  }
  for (const std::string& option : ParserOptions()) EXPECT_NE(usage.find("/" + option), std::string::npos) << option;
  // and names no option the parser does not know
  for (const std::string& option : Matches(usage, R"re((?:^|[\s\[{(|])/([a-z][a-z-]*))re")) {
    EXPECT_TRUE(ParserOptions().count(option)) << "the help names /" << option;
  }
  const std::string list = ExitCodeList(usage);
  for (const std::string& code : ExitCodes()) EXPECT_TRUE(ListsCode(list, code)) << code << " in\n" << list;
}

TEST(ReadmeTxt, NamesEveryCommandOptionAndExitCode) {
  const std::string readme = SourceText("packaging/README.txt.in");
  ASSERT_FALSE(readme.empty());
  for (const std::string& command : ParserCommands()) {
    EXPECT_NE(readme.find("vsflipcmd " + command + " "), std::string::npos) << command;
  }
  for (const std::string& option : ParserOptions()) {
    EXPECT_TRUE(readme.find("/" + option) != std::string::npos || readme.find("--" + option) != std::string::npos)
        << option;
  }
  const std::string list = ExitCodeList(readme);
  for (const std::string& code : ExitCodes()) EXPECT_TRUE(ListsCode(list, code)) << code << " in\n" << list;
}

}  // namespace
}  // namespace vsflip::console
