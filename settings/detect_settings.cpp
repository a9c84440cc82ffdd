#include "settings/detect_settings.h"

#include <cstring>
#include <memory>

#include "settings/settings_map.h"

namespace vsflip {
namespace {

// Text up to the first zero byte, and never past the bytes actually read: a
// value stored without its terminator must not pull in stale buffer bytes.
std::string TextOf(const char* data, std::uint32_t bytesRead) {
  const void* zero = std::memchr(data, 0, bytesRead);
  return std::string(data, zero ? static_cast<const char*>(zero) - data : bytesRead);
}

// The path in UTF-16 when the code page's bytes lost part of it, else empty.
// Whether the path was found at all is still decided by the ANSI read alone.
std::u16string Utf16IfLossy(RegistryKey& key, const SettingRow& row, const CodePage& codePage) {
  std::u16string text;
  if (key.QueryUtf16Text(row.valueName, text) != RegStatus::Ok || codePage.CanRepresent(text)) return {};
  return text;
}

}  // namespace

SettingsRecord DetectSettings(Registry& registry, const CodePage& codePage) {
  SettingsRecord record;
  std::string currentStandard;

  for (const SettingRow& row : kSettingsMap) {
    std::unique_ptr<RegistryKey> key;
    if (registry.OpenForQuery(row.keyPath, key) != RegStatus::Ok) continue;

    char text[kTextBufferSize];
    unsigned char number[kNumberBufferSize];
    void* buffer = row.kind == ValueKind::Text ? static_cast<void*>(text) : static_cast<void*>(number);
    std::uint32_t size = row.kind == ValueKind::Text ? kTextBufferSize : kNumberBufferSize;
    if (key->Query(row.valueName, buffer, size) != RegStatus::Ok) continue;

    record.*row.found = true;
    switch (row.kept) {
      case Kept::FlagOnly: break;
      case Kept::CurrentStandard: currentStandard = TextOf(text, size); break;
      case Kept::BlankFrame2:
        record.m_strBlankFrame2 = TextOf(text, size);
        record.blankFrame2Utf16 = Utf16IfLossy(*key, row, codePage);
        break;
      case Kept::BlankFrame1:
        record.m_strBlankFrame1 = TextOf(text, size);
        record.blankFrame1Utf16 = Utf16IfLossy(*key, row, codePage);
        break;
    }
  }

  // Byte-for-byte equality: "PAL" contains no lead byte in any code page, so
  // this is what a multibyte comparison concludes too.
  record.m_bNtsc = currentStandard != "PAL";
  return record;
}

}  // namespace vsflip
