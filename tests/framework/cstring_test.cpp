// The 8-bit string: loading from the resource module, and the search and cut
// that path handling relies on.

#include <gtest/gtest.h>

#include <string>

#include "framework/cstring.h"
#include "tests/framework/test_resources.h"

namespace {

std::string Digits(int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>('0' + i % 10);
  return text;
}

// Until a test installs a resource module, look-ups go to this test program,
// which carries the strings.
TEST(CStringLoadString, ReadsWholeStringsOnEitherSideOfTheFirstBufferSize) {
  const int lengths[] = {254, 255, 256, 700};
  for (int i = 0; i < 4; ++i) {
    CString text;
    ASSERT_TRUE(text.LoadString(IDS_TEST_DIGITS_FIRST + i)) << lengths[i];
    EXPECT_EQ(std::string(text), Digits(lengths[i]));
    EXPECT_EQ(text.GetLength(), lengths[i]);
  }
}

TEST(CStringLoadString, MissingStringGivesEmptyTextAndReplacesTheOldOne) {
  CString text("left over");
  EXPECT_FALSE(text.LoadString(999));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_STREQ(text, "");

  EXPECT_TRUE(text.LoadString(IDS_TEST_SHORT));
  EXPECT_STREQ(text, "Short text");
}

struct ReverseFindCase {
  const char* text;
  int expected;
};

TEST(CStringReverseFind, FindsTheLastBackslash) {
  const ReverseFindCase cases[] = {
      {"C:\\Program Files\\vsflip\\vsflip.exe", 23},
      {"\\\\server\\share\\vsflip.exe", 14},
      {"C:\\folder\\", 9},
      {"vsflip.exe", -1},
      {"", -1},
  };
  for (const ReverseFindCase& c : cases) EXPECT_EQ(CString(c.text).ReverseFind('\\'), c.expected) << c.text;
}

TEST(CStringLeft, CutsToTheCountAndNoFurther) {
  CString path("C:\\dir\\file");
  EXPECT_STREQ(path.Left(path.ReverseFind('\\') + 1), "C:\\dir\\");
  EXPECT_STREQ(path.Left(0), "");
  EXPECT_STREQ(path.Left(-3), "");
  EXPECT_STREQ(path.Left(100), "C:\\dir\\file");
  EXPECT_STREQ(CString(nullptr), "");
}

}  // namespace
