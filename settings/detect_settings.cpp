#include "settings/detect_settings.h"

#include "settings/setting_values.h"

namespace vsflip {

SettingsRecord DetectSettings(Registry& registry, const CodePage& codePage) {
  SettingsRecord record;
  std::string currentStandard;

  const std::array<SettingValue, 9> values = ReadSettingValues(registry, codePage);
  for (std::size_t i = 0; i < kSettingsMap.size(); ++i) {
    const SettingRow& row = kSettingsMap[i];
    const SettingValue& value = values[i];
    if (!value.found) continue;

    record.*row.found = true;
    switch (row.kept) {
      case Kept::FlagOnly: break;
      case Kept::CurrentStandard: currentStandard = value.text; break;
      case Kept::BlankFrame2:
        record.m_strBlankFrame2 = value.text;
        record.m_wstrBlankFrame2 = value.utf16;
        break;
      case Kept::BlankFrame1:
        record.m_strBlankFrame1 = value.text;
        record.m_wstrBlankFrame1 = value.utf16;
        break;
    }
  }

  // Byte-for-byte equality: "PAL" contains no lead byte in any code page, so
  // this is what a multibyte comparison concludes too.
  record.m_bNtsc = currentStandard != "PAL";
  return record;
}

}  // namespace vsflip
