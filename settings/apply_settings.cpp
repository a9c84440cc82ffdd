#include "settings/apply_settings.h"

#include <memory>

#include "settings/blank_frame_path.h"
#include "settings/settings_map.h"
#include "settings/standard.h"

namespace vsflip {
namespace {

void WriteRow(Registry& registry, const SettingsRecord& record, const SettingRow& row) {
  if (!(record.*row.found)) return;
  std::unique_ptr<RegistryKey> key;
  if (registry.CreateForSetValue(row.keyPath, key) != RegStatus::Ok) return;

  const bool ntsc = record.m_bNtsc;
  if (row.modeValueFirst && key->SetText(row.modeValueFirst, ModeText(ntsc)) != RegStatus::Ok) return;

  switch (row.kept) {
    case Kept::BlankFrame2: key->SetText(row.valueName, record.m_strBlankFrame2); break;
    case Kept::BlankFrame1: key->SetText(row.valueName, record.m_strBlankFrame1); break;
    case Kept::FlagOnly:
    case Kept::CurrentStandard:
      if (row.kind == ValueKind::Number) {
        key->SetNumber(row.valueName, PictureFormatNumber(ntsc));
      } else {
        key->SetText(row.valueName, ModeText(ntsc));
      }
      break;
  }
}

}  // namespace

void ApplySettings(Registry& registry, SettingsRecord& record, const CodePage& codePage,
                   const std::function<void()>& setupFileStep) {
  const bool ntsc = record.m_bNtsc;
  WriteRow(registry, record, kSettingsMap.front());
  setupFileStep();
  record.m_strBlankFrame2 = DeriveBlankFramePath(record.m_strBlankFrame2, ntsc, codePage);
  record.m_strBlankFrame1 = DeriveBlankFramePath(record.m_strBlankFrame1, ntsc, codePage);
  for (auto row = kSettingsMap.begin() + 1; row != kSettingsMap.end(); ++row) WriteRow(registry, record, *row);
}

}  // namespace vsflip
