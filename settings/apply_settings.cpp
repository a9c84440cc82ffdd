/*
 * Writes the chosen standard to the registry, one row of kSettingsMap at a time, with an outcome
 * for each. ApplySettings sets the order: row 0, the caller's setup-file step, the blank-frame
 * paths rewritten in the record, then the remaining rows. Apply passes over rows the record marks
 * as not found, and WriteRow picks the value to store.
 */
#include "settings/apply_settings.h"

#include <memory>

#include "settings/blank_frame_path.h"
#include "settings/settings_map.h"
#include "settings/standard.h"

namespace vsflip {
namespace {

// The wide call only for a path the code page cannot carry: every other path
// is written in the very bytes it was read in.
RegStatus SetPath(RegistryKey& key, const char* valueName, const std::string& path, const std::u16string& utf16) {
  return utf16.empty() ? key.SetText(valueName, path) : key.SetUtf16Text(valueName, utf16);
}

RegStatus WriteRow(Registry& registry, const SettingsRecord& record, const SettingRow& row) {
  std::unique_ptr<RegistryKey> key;
  RegStatus status = registry.CreateForSetValue(row.keyPath, key);
  if (status != RegStatus::Ok) return status;

  const bool ntsc = record.m_bNtsc;
  // If this first write fails, the row's own value is left untouched and the failure becomes the
  // row's status.
  if (row.modeValueFirst) {
    status = key->SetText(row.modeValueFirst, ModeText(ntsc));
    if (status != RegStatus::Ok) return status;
  }

  switch (row.kept) {
    case Kept::BlankFrame2: return SetPath(*key, row.valueName, record.m_strBlankFrame2, record.m_wstrBlankFrame2);
    case Kept::BlankFrame1: return SetPath(*key, row.valueName, record.m_strBlankFrame1, record.m_wstrBlankFrame1);
    // Neither carries a path; the standard itself is stored below.
    case Kept::FlagOnly:
    case Kept::CurrentStandard: break;
  }
  return row.kind == ValueKind::Number ? key->SetNumber(row.valueName, PictureFormatNumber(ntsc))
                                       : key->SetText(row.valueName, ModeText(ntsc));
}

SettingOutcome Apply(Registry& registry, const SettingsRecord& record, const SettingRow& row) {
  SettingOutcome outcome;
  outcome.found = record.*row.found;
  // A row not found keeps the default status, and its key is not created.
  if (outcome.found) outcome.status = WriteRow(registry, record, row);
  return outcome;
}

}  // namespace

SettingOutcomes ApplySettings(Registry& registry, SettingsRecord& record, const CodePage& codePage,
                              const std::function<void()>& setupFileStep) {
  const bool ntsc = record.m_bNtsc;
  SettingOutcomes outcomes;
  outcomes[0] = Apply(registry, record, kSettingsMap[0]);
  setupFileStep();
  record.m_strBlankFrame2 = DeriveBlankFramePath(record.m_strBlankFrame2, ntsc, codePage);
  record.m_strBlankFrame1 = DeriveBlankFramePath(record.m_strBlankFrame1, ntsc, codePage);
  // An empty wide path must stay empty: SetPath then writes the 8-bit one.
  if (!record.m_wstrBlankFrame2.empty()) record.m_wstrBlankFrame2 = DeriveBlankFramePath(record.m_wstrBlankFrame2, ntsc);
  if (!record.m_wstrBlankFrame1.empty()) record.m_wstrBlankFrame1 = DeriveBlankFramePath(record.m_wstrBlankFrame1, ntsc);
  // A failed row does not stop the ones after it.
  for (std::size_t i = 1; i < kSettingsMap.size(); ++i) outcomes[i] = Apply(registry, record, kSettingsMap[i]);
  return outcomes;
}

}  // namespace vsflip
