#include "settings/write_settings.h"

#include <memory>

#include "settings/blank_frame_path.h"
#include "settings/settings_map.h"
#include "settings/standard.h"

namespace vsflip {
namespace {

// The wide call only for a path the code page cannot carry.
RegStatus SetPath(RegistryKey& key, const char* valueName, const std::string& path, const std::u16string& utf16,
                  bool ntsc, const CodePage& codePage) {
  return utf16.empty() ? key.SetText(valueName, DeriveBlankFramePath(path, ntsc, codePage))
                       : key.SetUtf16Text(valueName, DeriveBlankFramePath(utf16, ntsc));
}

}  // namespace

RegStatus CheckSuiteSettingsAccess(Registry& registry) {
  std::unique_ptr<RegistryKey> key;
  return registry.OpenForAllAccess(kCommonKeyPath, key);
}

RegStatus WriteSetting(Registry& registry, const SettingsRecord& record, std::size_t row, const CodePage& codePage) {
  const SettingRow& setting = kSettingsMap[row];
  std::unique_ptr<RegistryKey> key;
  RegStatus status = registry.CreateForSetValue(setting.keyPath, key);
  if (status != RegStatus::Ok) return status;

  const bool ntsc = record.m_bNtsc;
  if (setting.modeValueFirst) {
    status = key->SetText(setting.modeValueFirst, StandardName(ntsc));
    if (status != RegStatus::Ok) return status;
  }

  switch (setting.keeps) {
    case DetectionKeeps::BlankFrame2:
      return SetPath(*key, setting.valueName, record.m_strBlankFrame2, record.m_blankFrame2Utf16, ntsc, codePage);
    case DetectionKeeps::BlankFrame1:
      return SetPath(*key, setting.valueName, record.m_strBlankFrame1, record.m_blankFrame1Utf16, ntsc, codePage);
    case DetectionKeeps::FoundFlagOnly:
    case DetectionKeeps::CurrentStandard: break;
  }
  return setting.kind == ValueKind::Number ? key->SetNumber(setting.valueName, PictureFormatNumber(ntsc))
                                           : key->SetText(setting.valueName, StandardName(ntsc));
}

}  // namespace vsflip
