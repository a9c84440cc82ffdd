#include "settings/detect_settings.h"

#include <cstring>
#include <memory>

#include "settings/settings_map.h"

namespace vsflip {
namespace {

// The text in UTF-16 when the code page's bytes lost part of it, else empty.
std::u16string Utf16IfLossy(RegistryKey& key, const SettingRow& row, const CodePage& codePage) {
  std::u16string text;
  if (key.QueryUtf16Text(row.valueName, text) != RegStatus::Ok || codePage.CanRepresent(text)) return {};
  return text;
}

SettingValue Read(Registry& registry, const SettingRow& row, const CodePage& codePage) {
  SettingValue value;
  std::unique_ptr<RegistryKey> key;
  if (registry.OpenForQuery(row.keyPath, key) != RegStatus::Ok) return value;

  unsigned char data[kTextBufferSize];
  std::uint32_t size = row.kind == ValueKind::Text ? kTextBufferSize : kNumberBufferSize;
  if (key->Query(row.valueName, data, size) != RegStatus::Ok) return value;

  value.found = true;
  if (row.kind == ValueKind::Text) {
    // Never past the bytes read: a value stored without its terminator must
    // not pull in stale buffer bytes.
    const void* zero = std::memchr(data, 0, size);
    const std::size_t length = zero ? static_cast<const unsigned char*>(zero) - data : size;
    value.text.assign(reinterpret_cast<const char*>(data), length);
    value.utf16 = Utf16IfLossy(*key, row, codePage);
  } else {
    // A shorter value of another type counts as found too; its missing high
    // bytes are zero.
    for (std::uint32_t i = 0; i < size; ++i) value.number |= std::uint32_t{data[i]} << (8 * i);
  }
  return value;
}

}  // namespace

SettingValues ReadSettingValues(Registry& registry, const CodePage& codePage) {
  SettingValues values;
  for (std::size_t i = 0; i < kSettingsMap.size(); ++i) values[i] = Read(registry, kSettingsMap[i], codePage);
  return values;
}

SettingsRecord DetectedRecord(const SettingValues& values) {
  SettingsRecord record;
  std::string currentStandard;
  for (std::size_t i = 0; i < kSettingsMap.size(); ++i) {
    const SettingRow& row = kSettingsMap[i];
    const SettingValue& value = values[i];
    if (!value.found) continue;

    record.*row.found = true;
    switch (row.keeps) {
      case DetectionKeeps::FoundFlagOnly: break;
      case DetectionKeeps::CurrentStandard: currentStandard = value.text; break;
      case DetectionKeeps::BlankFrame2:
        record.m_strBlankFrame2 = value.text;
        record.m_blankFrame2Utf16 = value.utf16;
        break;
      case DetectionKeeps::BlankFrame1:
        record.m_strBlankFrame1 = value.text;
        record.m_blankFrame1Utf16 = value.utf16;
        break;
    }
  }

  // Byte-for-byte equality: "PAL" contains no lead byte in any code page, so
  // this is what a multibyte comparison concludes too.
  record.m_bNtsc = currentStandard != "PAL";
  return record;
}

SettingsRecord DetectSettings(Registry& registry, const CodePage& codePage) {
  return DetectedRecord(ReadSettingValues(registry, codePage));
}

}  // namespace vsflip
