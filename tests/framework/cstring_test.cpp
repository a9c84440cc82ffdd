// The program's UTF-16 string: loading from the resource module whole, and
// the search for a character and the cut to a length.

#include <gtest/gtest.h>

#include <string>

#include "framework/cstring.h"
#include "tests/framework/test_resources.h"

namespace vsflip::test {
namespace {

std::wstring Digits(int length) {
  std::wstring text;
  for (int i = 0; i < length; ++i) text += static_cast<wchar_t>(L'0' + i % 10);
  return text;
}

// Until a test installs a resource module, look-ups go to this test program,
// which carries the strings.
TEST(CStringLoadString, ReadsWholeStringsOfAnyLength) {
  const int lengths[] = {254, 255, 256, 700};
  for (int i = 0; i < 4; ++i) {
    CString text;
    ASSERT_TRUE(text.LoadString(IDS_TEST_DIGITS_FIRST + i)) << lengths[i];
    EXPECT_EQ(std::wstring(text), Digits(lengths[i]));
    EXPECT_EQ(text.GetLength(), lengths[i]);
  }
}

// Characters that no ANSI code page holds together: each is one UTF-16 unit,
// and none may come back as '?'.
TEST(CStringLoadString, KeepsEveryScript) {
  CString text;
  ASSERT_TRUE(text.LoadString(IDS_TEST_SCRIPTS));
  EXPECT_EQ(std::wstring(text), L"\u30c6\u30ec\u30d3 \u041f\u0430\u043f\u043a\u0430 \u00e9");
}

TEST(CStringLoadString, MissingStringGivesEmptyTextAndReplacesTheOldOne) {
  CString text(L"left over");
  EXPECT_FALSE(text.LoadString(999));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(std::wstring(text), L"");

  EXPECT_TRUE(text.LoadString(IDS_TEST_SHORT));
  EXPECT_EQ(std::wstring(text), L"Short text");
}

TEST(CStringReverseFind, FindsTheLastBackslash) {
  const struct {
    const wchar_t* text;
    int expected;
  } cases[] = {
      {L"C:\\Program Files\\vsflip\\vsflip.exe", 23},
      {L"\\\\server\\share\\vsflip.exe", 14},
      {L"C:\\folder\\", 9},
      // U+8868 is 0x95 0x5C in code page 932, but one unit of its own here.
      {L"C:\\\u8868\\vsflip.exe", 4},
      {L"vsflip.exe", -1},
      {L"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(CString(c.text).ReverseFind(L'\\'), c.expected) << c.expected;
}

TEST(CStringLeft, CutsToTheCountAndNoFurther) {
  CString path(L"C:\\\u041f\u0430\u043f\u043a\u0430\\file");
  EXPECT_EQ(std::wstring(path.Left(path.ReverseFind(L'\\') + 1)), L"C:\\\u041f\u0430\u043f\u043a\u0430\\");
  EXPECT_EQ(std::wstring(path.Left(0)), L"");
  EXPECT_EQ(std::wstring(path.Left(-3)), L"");
  EXPECT_EQ(std::wstring(path.Left(100)), std::wstring(path));
  EXPECT_EQ(std::wstring(CString(nullptr)), L"");
}

}  // namespace
}  // namespace vsflip::test
