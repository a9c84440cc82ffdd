// Registry data and file names reach vsflipcmd's text output with their
// control characters shown by name, so that they cannot steer the console or
// forge a line; the JSON document keeps them, escaped as JSON escapes them.

#include <gtest/gtest.h>

#include <string>

#include "console/text_output.h"
#include "console/utf8_text.h"
#include "tests/host/console_machine.h"

namespace vsflip::console {
namespace {

using namespace vsflip::test;

// A byte a terminal obeys rather than shows: below 0x20 but the output's own
// line ends, DEL, and the C1 characters (C2 80 to C2 9F in UTF-8).
std::string RawControls(const std::string& text) {
  std::string found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) found += "@" + std::to_string(i) + " ";
  }
  return found;
}

TEST(EscapeControlCharacters, NamesEachControlCharacterAndPassesTheRest) {
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } cases[] = {
      {"a path", "C:\\WINDOWS\\x1B\\^[\\Vid\xC3\xA9o \xF0\x9F\x8E\xAC.inf",
       "C:\\WINDOWS\\x1B\\^[\\Vid\xC3\xA9o \xF0\x9F\x8E\xAC.inf"},
      {"a screen cleared and a line forged", "PAL\x1B[2J\x07\rAll parts agree: NTSC.",
       "PAL<ESC>[2J<BEL><CR>All parts agree: NTSC."},
      {"the first, the last C0 and DEL", std::string("\0\x1F\x7F", 3), "<NUL><US><DEL>"},
      {"a line end, a tab", "a\nb\tc", "a<LF>b<HT>c"},
      // U+009B is CSI to a terminal that obeys C1; U+00A0 (C2 A0) is a space.
      {"C1 characters", "\xC2\x80\xC2\x9B" "31m\xC2\x9F\xC2\xA0", "<U+0080><U+009B>31m<U+009F>\xC2\xA0"},
      {"a C2 byte at the end", "x\xC2", "x\xC2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EscapeControlCharacters(c.text), c.shown);
  }
}

// A setting's value as `status` and `test` show it; the JSON carries the
// characters themselves and still parses.
TEST(ConsoleControlCharacters, ValuesAreShownEscapedAndTheJsonKeepsThem) {
  Machine m;
  m.LayOutAll("PAL");
  const std::string value = "PAL\x1B[2J\x07\rAll parts agree: NTSC.\x7F";
  m.registry.PutValue(kTirrow, "VideoMode", RegValue::Text(value));
  const std::string shown = "\"PAL<ESC>[2J<BEL><CR>All parts agree: NTSC.<DEL>\"";

  const ConsoleRun status = m.Run({"status"});
  EXPECT_NE(status.out.find("Tirrow [VideoMode]: " + shown + " (other)\n"), std::string::npos) << status.out;
  EXPECT_EQ(RawControls(status.out), "") << status.out;
  const ConsoleRun test = m.Run({"test", "pal"});
  EXPECT_NE(test.out.find("Tirrow [VideoMode]: " + shown), std::string::npos) << test.out;
  EXPECT_EQ(RawControls(test.out), "") << test.out;

  EXPECT_EQ(m.RunJson({"status", "--json"}, ExitCode::PartsDisagree)["settings"][6]["data"], value);
  EXPECT_EQ(m.RunJson({"test", "pal", "--json"}, ExitCode::NotOnStandard)["exitCode"], 1);
}

// The setup files' names, in each output that names them.
TEST(ConsoleControlCharacters, FileNamesAreShownEscaped) {
  const std::string path = "C:\\WIN\x1B]0;owned\x07\\SET\rUP.INF";
  PartsReading status;
  status.commonKey = true;
  status.setupFiles = {{path, true, {}, false, PartStandard::Mixed}};
  TestReport test;
  test.reading = status;
  test.filesOff = {0};
  SetReport set;
  PartResult file;
  file.path = path;
  file.outcome = Outcome::Switched;
  set.result.parts = {file};

  const struct {
    const char* name;
    std::string out;
    std::string shown;
  } outputs[] = {
      {"status", StatusText(status, Latin1ToUtf8), "C:\\WIN<ESC>]0;owned<BEL>\\SET<CR>UP.INF: "},
      {"test", TestText(test, false, Latin1ToUtf8), "  SET<CR>UP.INF: "},
      {"set", SetText(set, Latin1ToUtf8), "C:\\WIN<ESC>]0;owned<BEL>\\SET<CR>UP.INF: switched to PAL"},
  };
  for (const auto& o : outputs) {
    SCOPED_TRACE(o.name);
    EXPECT_NE(o.out.find(o.shown), std::string::npos) << o.out;
    EXPECT_EQ(RawControls(o.out), "") << o.out;
  }
}

}  // namespace
}  // namespace vsflip::console
