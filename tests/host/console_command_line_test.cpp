// vsflipcmd's command line: both spellings of an option, any letter case,
// help wherever it stands, and every other word refused with a reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/command_line.h"

namespace vsflip::console {
namespace {

using Action = Command::Action;

struct Row {
  const char* name;
  std::vector<std::string> arguments;
  bool error;
  Action action;
  bool ntsc;
  bool restart;
  bool json;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class CommandLineTest : public ::testing::TestWithParam<Row> {};

TEST_P(CommandLineTest, Parses) {
  const Row& row = GetParam();
  const Command command = ParseCommandLine(row.arguments);
  EXPECT_EQ(!command.error.empty(), row.error) << command.error;
  if (row.error) return;
  EXPECT_EQ(command.action, row.action);
  EXPECT_EQ(command.ntsc, row.ntsc);
  EXPECT_EQ(command.restart, row.restart);
  EXPECT_EQ(command.json, row.json);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLineTest,
    ::testing::Values(
        Row{"Status", {"status"}, false, Action::Status, false, false, false},
        Row{"StatusJsonSlash", {"STATUS", "/JSON"}, false, Action::Status, false, false, true},
        Row{"JsonBeforeCommand", {"--Json", "status"}, false, Action::Status, false, false, true},
        Row{"SetNtsc", {"set", "ntsc"}, false, Action::Set, true, false, false},
        Row{"SetPalEveryOption", {"Set", "PAL", "/restart", "--json"}, false, Action::Set, false, true, true},
        Row{"SetRestartDashes", {"set", "Ntsc", "--RESTART"}, false, Action::Set, true, true, false},
        Row{"HelpSlash", {"/?"}, false, Action::Help, false, false, false},
        Row{"HelpShort", {"-h"}, false, Action::Help, false, false, false},
        Row{"HelpLongBesideOthers", {"set", "bogus", "--HELP"}, false, Action::Help, false, false, false},
        Row{"Nothing", {}, true, Action::Help, false, false, false},
        Row{"OnlyAnOption", {"--json"}, true, Action::Help, false, false, false},
        Row{"UnknownCommand", {"switch", "ntsc"}, true, Action::Help, false, false, false},
        Row{"UnknownOption", {"status", "--verbose"}, true, Action::Help, false, false, false},
        Row{"SingleDashOption", {"status", "-json"}, true, Action::Help, false, false, false},
        Row{"BareDoubleDash", {"status", "--"}, true, Action::Help, false, false, false},
        Row{"EmptyWord", {"status", ""}, true, Action::Help, false, false, false},
        Row{"SetWithoutStandard", {"set"}, true, Action::Help, false, false, false},
        Row{"SetUnknownStandard", {"set", "secam"}, true, Action::Help, false, false, false},
        Row{"SetTwoStandards", {"set", "ntsc", "pal"}, true, Action::Help, false, false, false},
        Row{"StatusWithStandard", {"status", "pal"}, true, Action::Help, false, false, false},
        Row{"StatusWithRestart", {"status", "/restart"}, true, Action::Help, false, false, false}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vsflip::console
