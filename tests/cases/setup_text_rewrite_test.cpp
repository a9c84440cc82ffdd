// The one-pass rewrite of a setup file's text, on strings: token replacement
// across every internal boundary, the text-mode rules, NUL bytes and UTF-16.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "setupfile/rewrite_text.h"
#include "tests/cases/memory_file_streams.h"
#include "tests/cases/replace_all.h"

namespace vsflip::test {
namespace {

const std::string kPal = "\"PAL\"";
const std::string kNtsc = "\"NTSC\"";

std::string Rewrite(const std::string& input, const std::string& find, const std::string& replacement,
                    std::size_t chunk = 64 * 1024, std::size_t largestRead = static_cast<std::size_t>(-1),
                    long long* count = nullptr, long long* kept = nullptr) {
  StringInputFile in(input, largestRead);
  StringOutputFile file;
  OutputBuffer out(file, 7);
  RewriteResult result = RewriteText(in, out, find, replacement, chunk);
  EXPECT_EQ(result.status, FileStatus::Ok);
  EXPECT_EQ(out.Flush(), FileStatus::Ok);
  if (count) *count = result.replacements;
  if (kept) *kept = result.kept;
  return file.bytes;
}

// The whole-text replacement: ReplaceAll for bytes, the same rule spelt out
// for 16-bit units.
long long ReplaceWhole(std::string& text, const std::string& find, const std::string& replacement) {
  return ReplaceAll(text, find, replacement);
}

long long ReplaceWhole(std::u16string& text, const std::u16string& find, const std::u16string& replacement) {
  std::u16string replaced;
  long long count = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, find.size(), find) == 0) {
      replaced += replacement;
      i += find.size();
      ++count;
    } else {
      replaced += text[i++];
    }
  }
  text.swap(replaced);
  return count;
}

// What reading in text mode, replacing the whole text at once and writing in
// text mode give, done the plain way.
template <typename Text>
Text Expected(Text text, const Text& find, const Text& replacement, long long& count, long long& kept) {
  using Unit = typename Text::value_type;
  std::size_t ctrlZ = text.find(Unit(0x1A));
  if (ctrlZ != Text::npos) text.resize(ctrlZ);
  Text read;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == Unit('\r') && i + 1 < text.size() && text[i + 1] == Unit('\n')) continue;
    read += text[i];
  }
  // The replacement tokens the text held, counted alone (a token that
  // shares a quote with a replaced one counts too).
  Text alone = read;
  kept = replacement.empty() ? 0 : ReplaceWhole(alone, replacement, replacement);
  count = ReplaceWhole(read, find, replacement);
  Text written;
  for (Unit unit : read) {
    if (unit == Unit('\n')) written += Unit('\r');
    written += unit;
  }
  return written;
}

std::string Utf16(const std::u16string& units, bool withMark = true) {
  std::string bytes = withMark ? "\xFF\xFE" : "";
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

struct Row {
  const char* name;
  std::string input;
  std::string expected;  // after switching to NTSC
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class TextRules : public ::testing::TestWithParam<Row> {};

TEST_P(TextRules, SwitchToNtsc) { EXPECT_EQ(Rewrite(GetParam().input, kPal, kNtsc), GetParam().expected); }

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Rows, TextRules,
    ::testing::Values(
        Row{"LoneLfBecomesCrLf", "a=\"PAL\"\nb\n", "a=\"NTSC\"\r\nb\r\n"},
        Row{"CrLfStays", "a\r\n\"PAL\"\r\n", "a\r\n\"NTSC\"\r\n"},
        Row{"LoneCrStays", "a\rb\"PAL\"\r", "a\rb\"NTSC\"\r"},
        Row{"CrBeforeCrLfStays", "a\r\r\nb", "a\r\r\nb"},
        Row{"LfCrIsTwoEnds", "a\n\rb", "a\r\n\rb"},
        Row{"NoFinalLineEnd", "x=\"PAL\"", "x=\"NTSC\""},
        Row{"CtrlZEndsText", "a=\"PAL\"\r\n\x1A\"PAL\"\r\nrest", "a=\"NTSC\"\r\n"},
        Row{"CtrlZInsideToken", "\"PA\x1AL\"", "\"PA"},
        Row{"CtrlZFirst", "\x1A\"PAL\"", ""},
        Row{"NulBytesPass", "a\0\"PAL\"\0\r\n\0"s, "a\0\"NTSC\"\0\r\n\0"s},
        Row{"Empty", "", ""},
        Row{"OneByte", "\n", "\r\n"},
        Row{"FfFeIsNotEnoughForUtf16", "\xFF", "\xFF"},
        Row{"Utf8MarkIsBytes", "\xEF\xBB\xBF\"PAL\"\n", "\xEF\xBB\xBF\"NTSC\"\r\n"},
        Row{"Utf16Tokens", Utf16(u"a=\"PAL\",\"PAL\"\r\nb=\"pal\"\n\"PAL\""),
            Utf16(u"a=\"NTSC\",\"NTSC\"\r\nb=\"pal\"\r\n\"NTSC\"")},
        Row{"Utf16LoneCrAndCtrlZ", Utf16(u"a\rb\r\r\n\x1A\"PAL\""), Utf16(u"a\rb\r\r\n")},
        // The bytes 22 50 41 4C 22 spread over units that are not the token,
        // and 0A inside a unit that is no line end.
        Row{"Utf16UnitsNotBytes", Utf16(u"\x5022\x4C41\x0022\x0A41"), Utf16(u"\x5022\x4C41\x0022\x0A41")},
        Row{"Utf16OddLastByteStays", Utf16(u"\"PAL\"\n") + "\x41", Utf16(u"\"NTSC\"\r\n") + "\x41"},
        Row{"Utf16OddByteAfterCtrlZGoes", Utf16(u"\"PAL\"\x1A") + "\x41", Utf16(u"\"NTSC\"")},
        Row{"Utf16MarkOnly", "\xFF\xFE", "\xFF\xFE"},
        Row{"Utf16NulUnits", Utf16(u"\0\"PAL\"\0"s), Utf16(u"\0\"NTSC\"\0"s)}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

TEST(TextRewrite, BackToPal) {
  long long count = 0;
  EXPECT_EQ(Rewrite("\"NTSC\"x\"NTSC\"\n\"NTSC", kNtsc, kPal, 64 * 1024, -1, &count), "\"PAL\"x\"PAL\"\r\n\"NTSC");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Rewrite(Utf16(u"\"NTSC\"\"NTSC\""), kNtsc, kPal, 64 * 1024, -1, &count), Utf16(u"\"PAL\"\"PAL\""));
  EXPECT_EQ(count, 2);
}

// Random texts over the units that matter, cut into chunks and reads of every
// small size: the result must equal the plain whole-text way, so no token is
// missed at a boundary, no CR LF pair is split wrongly and nothing is lost.
TEST(TextRewrite, AnyChunkingGivesTheWholeTextResult) {
  const char alphabet[] = {'"', 'P', 'A', 'L', 'N', 'T', 'S', 'C', '\r', '\n', '\0', 'x', '\x1A', '\xFF', '\xFE'};
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::size_t length = random() % 60;
    std::string text;
    // Ctrl-Z only now and then, or little text would get past it.
    std::size_t letters = round % 4 == 0 ? sizeof alphabet : sizeof alphabet - 3;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % letters];
    if (round % 3 == 0) text = "\"PAL\"" + text + "\"PA";
    // Besides the two real pairs: a one-byte token that grows a lot, and a
    // token longer than a word that disappears.
    static const std::pair<std::string, std::string> kPairs[] = {
        {kPal, kNtsc}, {kNtsc, kPal}, {"x", "<xxxxxxxxxxxxxxxxxxxx>"}, {"\"PALNTSC\"", ""}};
    const auto& [find, replacement] = kPairs[round % 4 == 3 ? 2 + round / 4 % 2 : round % 2];
    long long expectedCount = 0, expectedKept = 0;
    std::string expected = Expected(text, find, replacement, expectedCount, expectedKept);
    if (text.size() >= 2 && text[0] == '\xFF' && text[1] == '\xFE') continue;  // UTF-16 below
    std::size_t chunk = 1 + random() % 9;
    std::size_t largestRead = 1 + random() % 11;
    long long count = 0, kept = 0;
    ASSERT_EQ(Rewrite(text, find, replacement, chunk, largestRead, &count, &kept), expected)
        << "chunk " << chunk << ", reads of " << largestRead << ", text " << ::testing::PrintToString(text);
    EXPECT_EQ(count, expectedCount);
    EXPECT_EQ(kept, expectedKept) << "chunk " << chunk << ", text " << ::testing::PrintToString(text);
  }
}

TEST(TextRewrite, AnyChunkingGivesTheWholeTextResultInUtf16) {
  const char16_t alphabet[] = {u'"', u'P', u'A', u'L', u'N', u'T', u'S', u'C', u'\r', u'\n', 0, 0x2200, 0x0D22, 0x1A};
  std::mt19937 random(7);
  const std::u16string find = u"\"PAL\"", replacement = u"\"NTSC\"";
  for (int round = 0; round < 2000; ++round) {
    std::size_t length = random() % 40;
    std::u16string text;
    std::size_t letters = round % 4 == 0 ? std::size(alphabet) : std::size(alphabet) - 1;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % letters];
    long long expectedCount = 0, expectedKept = 0;
    std::string expected = Utf16(Expected(text, find, replacement, expectedCount, expectedKept));
    std::size_t chunk = 1 + random() % 9;
    std::size_t largestRead = 1 + random() % 11;
    long long count = 0, kept = 0;
    ASSERT_EQ(Rewrite(Utf16(text), "\"PAL\"", "\"NTSC\"", chunk, largestRead, &count, &kept), expected)
        << "chunk " << chunk << ", reads of " << largestRead;
    EXPECT_EQ(count, expectedCount);
    EXPECT_EQ(kept, expectedKept);
  }
}

TEST(TextRewrite, FailedReadIsReported) {
  StringInputFile in("a=\"PAL\"\r\nb=\"PAL\"\r\n");
  in.FailAfter(9);
  StringOutputFile file;
  OutputBuffer out(file);
  EXPECT_EQ(RewriteText(in, out, kPal, kNtsc).status, FileStatus::Failed);
}

TEST(TextRewrite, TokensThatMeetTheTextRulesAreRefused) {
  for (const char* find : {"", "\"PAL\"\n", "\r", "\x1A"}) {
    StringInputFile in("x");
    StringOutputFile file;
    OutputBuffer out(file);
    EXPECT_EQ(RewriteText(in, out, find, kNtsc).status, FileStatus::Failed) << ::testing::PrintToString(find);
    EXPECT_EQ(out.Flush(), FileStatus::Ok);
    EXPECT_EQ(file.bytes, "");
  }
}

}  // namespace
}  // namespace vsflip::test
