// The string's backslash search in a double-byte code page. Runs only in the
// process started under code page 932 (see CMakeLists.txt); the ordinary run
// leaves this suite out.

#include <gtest/gtest.h>

#include "framework/cstring.h"

namespace {

TEST(CodePage932, BackslashAsSecondByteIsNoSeparator) {
  ASSERT_EQ(GetACP(), 932u) << "this suite must run under code page 932";
  // 0x95 0x5C is one character (U+8868); its second byte equals a backslash.
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"C:\\A\\\x95\\", 4},
      {"C:\\\x95\\\\file.dll", 5},
      {"\x95\\", -1},
      {"C:\\dir\\\x95", 6},  // a lead byte cut off at the end
  };
  for (const auto& c : cases) EXPECT_EQ(CString(c.text).ReverseFind('\\'), c.expected) << c.text;
}

}  // namespace
