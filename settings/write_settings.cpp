#include "settings/write_settings.h"

#include <memory>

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

std::string DeriveBlankFramePath(const std::string& path, bool ntsc, const CodePage& codePage) {
  std::size_t separator = FindLastCharacter(path, '\\', codePage);
  std::string directory = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
  return directory + BlankFrameFileName(ntsc);
}

std::u16string DeriveBlankFramePath(const std::u16string& path, bool ntsc) {
  std::size_t separator = path.rfind(u'\\');
  std::u16string directory = separator == std::u16string::npos ? std::u16string() : path.substr(0, separator + 1);
  const std::string name = BlankFrameFileName(ntsc);  // ASCII
  return directory + std::u16string(name.begin(), name.end());
}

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
