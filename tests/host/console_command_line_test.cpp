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
        Row{"HelpDashQuestion", {"status", "-?"}, false, Action::Help, false, false, false},
        Row{"TestPal", {"Test", "PAL", "/json"}, false, Action::Test, false, false, true},
        Row{"HelpLongBesideOthers", {"set", "bogus", "--HELP"}, false, Action::Help, false, false, false},
        Row{"Version", {"--version"}, false, Action::Version, false, false, false},
        Row{"VersionSlashJson", {"/JSON", "/Version"}, false, Action::Version, false, false, true},
        Row{"HelpBesideVersion", {"--version", "/?"}, false, Action::Help, false, false, false},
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

// The options of test and set that go beyond the table above.
struct OptionRow {
  const char* name;
  std::vector<std::string> arguments;
  const char* error;  // a part of the message; null: no error
  bool detect;
  bool msiExitCodes;
  unsigned restartDelay;
  bool forceAppsClosed = false;
};

void PrintTo(const OptionRow& row, std::ostream* out) { *out << row.name; }

class CommandOptionTest : public ::testing::TestWithParam<OptionRow> {};

TEST_P(CommandOptionTest, Parses) {
  const OptionRow& row = GetParam();
  const Command command = ParseCommandLine(row.arguments);
  if (row.error) {
    EXPECT_NE(command.error.find(row.error), std::string::npos) << command.error;
    return;
  }
  EXPECT_EQ(command.error, "");
  EXPECT_EQ(command.detect, row.detect);
  EXPECT_EQ(command.msiExitCodes, row.msiExitCodes);
  EXPECT_EQ(command.restartDelay, row.restartDelay);
  EXPECT_EQ(command.forceAppsClosed, row.forceAppsClosed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CommandOptionTest,
    ::testing::Values(
        OptionRow{"Detect", {"test", "ntsc", "/DETECT"}, nullptr, true, false, 0},
        OptionRow{"Msi", {"set", "ntsc", "--MSI-Exit-Codes"}, nullptr, false, true, 0},
        OptionRow{"DelayMost", {"set", "pal", "--restart", "--restart-delay", "600"}, nullptr, false, false, 600},
        OptionRow{"DelayZeroFirst", {"/restart-delay", "0", "/restart", "set", "pal"}, nullptr, false, false, 0},
        OptionRow{"DelayTooLong", {"set", "pal", "--restart", "--restart-delay", "601"}, "0 to 600", false, false, 0},
        OptionRow{"DelayNegative", {"set", "pal", "--restart", "--restart-delay", "-1"}, "0 to 600", false, false, 0},
        OptionRow{"DelayNotANumber", {"set", "pal", "--restart", "--restart-delay", "1m"}, "0 to 600", false, false, 0},
        OptionRow{"DelayMissing", {"set", "pal", "--restart", "--restart-delay"}, "0 to 600", false, false, 0},
        OptionRow{"DelayWithoutRestart", {"set", "pal", "--restart-delay", "30"}, "needs --restart", false, false, 0},
        OptionRow{"TestWithoutStandard", {"test"}, "one standard", false, false, 0},
        OptionRow{"TestUnknownStandard", {"test", "secam"}, "unknown standard", false, false, 0},
        OptionRow{"TestWithRestart", {"test", "pal", "--restart"}, "belong to set", false, false, 0},
        OptionRow{"TestWithMsi", {"test", "pal", "--msi-exit-codes"}, "belong to set", false, false, 0},
        OptionRow{"SetWithDetect", {"set", "pal", "--detect"}, "belongs to test", false, false, 0},
        OptionRow{"StatusWithDetect", {"status", "--detect"}, "belongs to test", false, false, 0},
        OptionRow{"VersionBesideSet", {"set", "pal", "--version"}, "--version takes nothing", false, false, 0},
        OptionRow{"VersionWithRestart", {"--version", "--restart"}, "--version takes nothing", false, false, 0},
        OptionRow{"VersionWithDetect", {"/version", "/detect"}, "--version takes nothing", false, false, 0},
        OptionRow{"DetectWithJson", {"test", "pal", "--detect", "/JSON"}, "--detect and --json do not go together",
                  false, false, 0},
        OptionRow{"JsonBeforeDetect", {"--json", "/detect", "test", "ntsc"}, "--detect and --json do not go together",
                  false, false, 0},
        OptionRow{"ForceAppsClosed", {"set", "pal", "/restart", "--FORCE-APPS-CLOSED"}, nullptr, false, false, 0, true},
        OptionRow{"ForceWithoutRestart", {"set", "pal", "--force-apps-closed"}, "--force-apps-closed needs --restart",
                  false, false, 0},
        OptionRow{"TestWithForce", {"test", "pal", "--force-apps-closed"}, "belong to set", false, false, 0},
        OptionRow{"StatusWithForce", {"status", "--force-apps-closed"}, "belong to set", false, false, 0}),
    [](const ::testing::TestParamInfo<OptionRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vsflip::console
