#include "settings/refreshed_settings.h"

namespace vsflip {

SettingsRecord RefreshedSettings(const SettingsRecord& shown, const SettingsRecord& readNow) {
  SettingsRecord record = readNow;
  record.m_bNtsc = shown.m_bNtsc;
  for (auto flag : {&SettingsRecord::m_bHasVidFormat, &SettingsRecord::m_bHasVideoMode,
                    &SettingsRecord::m_bHasPictureFormat2, &SettingsRecord::m_bHasPictureFormat1,
                    &SettingsRecord::m_bHasTirrowMode, &SettingsRecord::m_bHasPellamMode,
                    &SettingsRecord::m_bHasKorrinMode}) {
    record.*flag = shown.*flag || readNow.*flag;
  }
  if (!readNow.m_bHasBlankFrame2 && shown.m_bHasBlankFrame2) {
    record.m_bHasBlankFrame2 = true;
    record.m_strBlankFrame2 = shown.m_strBlankFrame2;
    record.m_wstrBlankFrame2 = shown.m_wstrBlankFrame2;
  }
  if (!readNow.m_bHasBlankFrame1 && shown.m_bHasBlankFrame1) {
    record.m_bHasBlankFrame1 = true;
    record.m_strBlankFrame1 = shown.m_strBlankFrame1;
    record.m_wstrBlankFrame1 = shown.m_wstrBlankFrame1;
  }
  return record;
}

}  // namespace vsflip
