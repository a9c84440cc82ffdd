#pragma once
// What the switch dialog knows about the machine's settings: the selected
// standard, the two blank-frame paths and which of the nine settings exist.
// In the names, 1 is the suite's first generation and 2 its version 2.0.
//
// A path is held in the ANSI code page's bytes, as the suite's ANSI programs
// read it. One the code page cannot carry (a Cyrillic folder under code page
// 1252) is held in UTF-16 beside that lossy form, and only the UTF-16 form is
// ever written back.

#include <string>

namespace vsflip {

struct SettingsRecord {
  bool m_bNtsc = true;  // false: PAL

  std::string m_strBlankFrame2;  // BlankFrameFile of the motion component
  std::u16string m_blankFrame2Utf16;  // empty when m_strBlankFrame2 holds the path whole
  bool m_bHasVidFormat = false;
  bool m_bHasVideoMode = false;
  bool m_bHasBlankFrame2 = false;
  bool m_bHasPictureFormat2 = false;

  std::string m_strBlankFrame1;
  std::u16string m_blankFrame1Utf16;  // empty when m_strBlankFrame1 holds the path whole
  bool m_bHasBlankFrame1 = false;
  bool m_bHasPictureFormat1 = false;
  bool m_bHasTirrowMode = false;
  bool m_bHasPellamMode = false;
  bool m_bHasKorrinMode = false;
};

}  // namespace vsflip
