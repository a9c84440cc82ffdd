#pragma once
// The nine registry settings of the suite and its DV recorder driver that
// carry the television standard, in the order they are read and written.

#include <array>

#include "settings/settings_record.h"

namespace vsflip {

enum class ValueKind { Text, Number };

/// What detection keeps of a setting besides its found flag.
enum class DetectionKeeps { FoundFlagOnly, CurrentStandard, BlankFrame2, BlankFrame1 };

struct SettingRow {
  int number;                 // 1 to 9
  const char* keyPath;        // under HKEY_LOCAL_MACHINE
  const char* valueName;
  ValueKind kind;
  bool SettingsRecord::*found;
  DetectionKeeps keeps;
  /// A value written with the mode text before the row's own value, which is
  /// then written only if that succeeded; nullptr for most rows.
  const char* modeValueFirst;
};

inline constexpr char kCommonKeyPath[] = "SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common";

inline constexpr std::array<SettingRow, 9> kSettingsMap = {{
    {1, "SOFTWARE\\Orvane\\DVCR", "VidFormat", ValueKind::Text, &SettingsRecord::m_bHasVidFormat, DetectionKeeps::FoundFlagOnly, nullptr},
    {2, kCommonKeyPath, "VideoMode", ValueKind::Text, &SettingsRecord::m_bHasVideoMode, DetectionKeeps::CurrentStandard, nullptr},
    {3, "SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Quesso", "BlankFrameFile", ValueKind::Text,
     &SettingsRecord::m_bHasBlankFrame2, DetectionKeeps::BlankFrame2, nullptr},
    {4, "SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Bramel", "PictureFormat", ValueKind::Number,
     &SettingsRecord::m_bHasPictureFormat2, DetectionKeeps::FoundFlagOnly, nullptr},
    {5, "SOFTWARE\\Orvane Corporation\\Telvio\\Quesso", "BlankFrameFile", ValueKind::Text,
     &SettingsRecord::m_bHasBlankFrame1, DetectionKeeps::BlankFrame1, "VideoMode"},
    {6, "SOFTWARE\\Orvane Corporation\\Telvio\\Bramel", "PictureFormat", ValueKind::Number,
     &SettingsRecord::m_bHasPictureFormat1, DetectionKeeps::FoundFlagOnly, nullptr},
    {7, "SOFTWARE\\Orvane Corporation\\Telvio\\Tirrow", "VideoMode", ValueKind::Text,
     &SettingsRecord::m_bHasTirrowMode, DetectionKeeps::FoundFlagOnly, nullptr},
    {8, "SOFTWARE\\Orvane Corporation\\Telvio\\Pellam", "VideoMode", ValueKind::Text,
     &SettingsRecord::m_bHasPellamMode, DetectionKeeps::FoundFlagOnly, nullptr},
    {9, "SOFTWARE\\Orvane Corporation\\Telvio\\Korrin", "VideoMode", ValueKind::Text,
     &SettingsRecord::m_bHasKorrinMode, DetectionKeeps::FoundFlagOnly, nullptr},
}};

/// Buffer sizes used when reading: a text of up to 255 bytes and its zero,
/// or a four-byte number. Larger data leaves the setting not found.
inline constexpr unsigned kTextBufferSize = 256;
inline constexpr unsigned kNumberBufferSize = 4;

}  // namespace vsflip
