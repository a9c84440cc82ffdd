// The whole-text replacement the rewrite is checked against, checked itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cases/replace_all.h"

namespace vsflip::test {
namespace {

// Runs ReplaceAll over a table of short texts and one long one, checking both the changed text and
// the returned number of replacements. A row carries the input, the token, its replacement and the
// two expected results, while the long test builds its input and expected text side by side.
struct Row {
  const char* name;
  std::string text;
  std::string find;
  std::string replacement;
  std::string expected;
  int count;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case shows its row
// name instead of the struct's bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class ReplaceAllCase : public ::testing::TestWithParam<Row> {};

TEST_P(ReplaceAllCase, ReplacesAsExpected) {
  const Row& row = GetParam();
  // ReplaceAll edits its argument in place and the parameter is const, so the row's text is copied
  // first.
  std::string text = row.text;
  EXPECT_EQ(ReplaceAll(text, row.find, row.replacement), row.count);
  EXPECT_EQ(text, row.expected);
}

// The quotes belong to the token, so bare PAL and "PALX" don't match, and a switch to NTSC adds
// one byte per token, 5 becoming 6.
const std::string kPal = "\"PAL\"";
const std::string kNtsc = "\"NTSC\"";

INSTANTIATE_TEST_SUITE_P(
    Tokens, ReplaceAllCase,
    ::testing::Values(
        Row{"TwoPalGrowByTwo", "a=\"PAL\",b=\"PAL\"\n", kPal, kNtsc, "a=\"NTSC\",b=\"NTSC\"\n", 2},
        Row{"TwoNtscShrinkByTwo", "\"NTSC\"\"NTSC\"", kNtsc, kPal, "\"PAL\"\"PAL\"", 2},
        Row{"ExtraQuoteBeforeToken", "x=\"\"PAL\"\n", kPal, kNtsc, "x=\"\"NTSC\"\n", 1},
        Row{"QuotesAllAround", "\"\"\"PAL\"\"\"", kPal, kNtsc, "\"\"\"NTSC\"\"\"", 1},
        Row{"ShorterThanToken", "\"PA", kPal, kNtsc, "\"PA", 0},
        Row{"NoQuoteAtAll", "PAL NTSC PAL", kPal, kNtsc, "PAL NTSC PAL", 0},
        Row{"Empty", "", kPal, kNtsc, "", 0},
        Row{"TokenIsWholeText", "\"PAL\"", kPal, kNtsc, "\"NTSC\"", 1},
        Row{"TokenBeforeLineEnd", "v=\"PAL\"\r\n", kPal, kNtsc, "v=\"NTSC\"\r\n", 1},
        Row{"OtherCaseUnquotedLongerWordStay", "\"pal\" \"Pal\" PAL \"PALX\" \"PA L\" 'PAL'", kPal, kNtsc,
            "\"pal\" \"Pal\" PAL \"PALX\" \"PA L\" 'PAL'", 0},
        Row{"NulDoesNotEndText", std::string("\"PAL\"\0\"PAL\"", 11), kPal, kNtsc,
            std::string("\"NTSC\"\0\"NTSC\"", 13), 2},
        // Matches never overlap and are taken from the left.
        Row{"NoOverlap", "aaaaa", "aa", "b", "bba", 2},
        Row{"RestartAfterFailedPrefix", "aaab", "aab", "X", "aX", 1},
        // Inserted text is never searched again.
        Row{"InsertedTextHoldsToken", "\"PAL\"", kPal, "\"\"PAL\"\"", "\"\"PAL\"\"", 1},
        Row{"InsertedTextGrowsEachTime", "aaa", "a", "aa", "aaaaaa", 3},
        Row{"RemovedToken", "x\"PAL\"y", kPal, "", "xy", 1},
        Row{"EmptyFindMatchesNothing", "abc", "", "x", "abc", 0}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// Counting goes on past any small limit.
TEST(ReplaceAll, ManyTokensInLongText) {
  // With its comma a token grows from 6 to 7 bytes, so 120000 bytes become 140000.
  std::string text, expected;
  for (int i = 0; i < 20000; ++i) {
    text += "\"PAL\",";
    expected += "\"NTSC\",";
  }
  EXPECT_EQ(ReplaceAll(text, kPal, kNtsc), 20000);
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace vsflip::test
