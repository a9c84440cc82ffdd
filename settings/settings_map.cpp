#include "settings/settings_map.h"

namespace vsflip {

const std::array<SettingRow, 9> kSettingsMap = {{
    {1, "SOFTWARE\\Orvane\\DVCR", "VidFormat", ValueKind::Text, &SettingsRecord::m_bHasVidFormat, Kept::FlagOnly, nullptr},
    {2, kCommonKeyPath, "VideoMode", ValueKind::Text, &SettingsRecord::m_bHasVideoMode, Kept::CurrentStandard, nullptr},
    {3, "SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Quesso", "BlankFrameFile", ValueKind::Text,
     &SettingsRecord::m_bHasBlankFrame2, Kept::BlankFrame2, nullptr},
    {4, "SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Bramel", "PictureFormat", ValueKind::Number,
     &SettingsRecord::m_bHasPictureFormat2, Kept::FlagOnly, nullptr},
    {5, "SOFTWARE\\Orvane Corporation\\Telvio\\Quesso", "BlankFrameFile", ValueKind::Text,
     &SettingsRecord::m_bHasBlankFrame1, Kept::BlankFrame1, "VideoMode"},
    {6, "SOFTWARE\\Orvane Corporation\\Telvio\\Bramel", "PictureFormat", ValueKind::Number,
     &SettingsRecord::m_bHasPictureFormat1, Kept::FlagOnly, nullptr},
    {7, "SOFTWARE\\Orvane Corporation\\Telvio\\Tirrow", "VideoMode", ValueKind::Text,
     &SettingsRecord::m_bHasTirrowMode, Kept::FlagOnly, nullptr},
    {8, "SOFTWARE\\Orvane Corporation\\Telvio\\Pellam", "VideoMode", ValueKind::Text,
     &SettingsRecord::m_bHasPellamMode, Kept::FlagOnly, nullptr},
    {9, "SOFTWARE\\Orvane Corporation\\Telvio\\Korrin", "VideoMode", ValueKind::Text,
     &SettingsRecord::m_bHasKorrinMode, Kept::FlagOnly, nullptr},
}};

}  // namespace vsflip
