// Which texts the process's ANSI code page carries, asked of the system
// itself. The Windows tests run under code page 1252.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_file_system.h"

namespace vsflip::test {
namespace {

TEST(Win32CodePage, CarriesATextOnlyWhenItComesBackUnchanged) {
  ASSERT_EQ(GetACP(), 1252u);
  const struct {
    const char* name;
    std::u16string text;
    bool carried;
  } cases[] = {
      {"empty", u"", true},
      {"accented", u"D:\\Vidéo\\blank.rdv.pal", true},
      {"euro sign", u"€", true},  // 0x80 in this code page, though above U+00FF
      {"Cyrillic", u"D:\\Видео", false},
      // Turned into the look-alike A without any default character.
      {"A with macron", u"Ā", false},
  };
  Win32CodePage codePage;
  for (const auto& c : cases) EXPECT_EQ(codePage.CanRepresent(c.text), c.carried) << c.name;
}

}  // namespace
}  // namespace vsflip::test
