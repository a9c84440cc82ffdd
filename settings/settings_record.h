#pragma once
// What the switch dialog knows about the machine's settings: the selected
// standard, the two blank-frame paths and which of the nine settings exist.

#include <string>

namespace vsflip {

struct SettingsRecord {
  int m_bNtsc = 1;  // nonzero: NTSC, 0: PAL

  std::string m_strBlankFrame2;  // BlankFrameFile of the current suite's motion component
  int m_bHasVidFormat = 0;
  int m_bHasVideoMode = 0;
  int m_bHasBlankFrame2 = 0;
  int m_bHasPictureFormat2 = 0;

  std::string m_strBlankFrame1;  // BlankFrameFile of the first suite's motion component
  int m_bHasBlankFrame1 = 0;
  int m_bHasPictureFormat1 = 0;
  int m_bHasTirrowMode = 0;
  int m_bHasPellamMode = 0;
  int m_bHasKorrinMode = 0;
};

}  // namespace vsflip
