#include "settings/settings_map.h"

namespace vsflip {

const std::array<SettingRow, 9> kSettingsMap = {{
    {1, "SOFTWARE\\Orvane\\DVCR", "VidFormat", ValueKind::Text, &SettingsRecord::m_bHasVidFormat, Kept::FlagOnly},
    {2, kCommonKeyPath, "VideoMode", ValueKind::Text, &SettingsRecord::m_bHasVideoMode, Kept::CurrentStandard},
    {3, "SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Quesso", "BlankFrameFile", ValueKind::Text,
     &SettingsRecord::m_bHasBlankFrame2, Kept::BlankFrame2},
    {4, "SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Bramel", "PictureFormat", ValueKind::Number,
     &SettingsRecord::m_bHasPictureFormat2, Kept::FlagOnly},
    {5, "SOFTWARE\\Orvane Corporation\\Telvio\\Quesso", "BlankFrameFile", ValueKind::Text,
     &SettingsRecord::m_bHasBlankFrame1, Kept::BlankFrame1},
    {6, "SOFTWARE\\Orvane Corporation\\Telvio\\Bramel", "PictureFormat", ValueKind::Number,
     &SettingsRecord::m_bHasPictureFormat1, Kept::FlagOnly},
    {7, "SOFTWARE\\Orvane Corporation\\Telvio\\Tirrow", "VideoMode", ValueKind::Text,
     &SettingsRecord::m_bHasTirrowMode, Kept::FlagOnly},
    {8, "SOFTWARE\\Orvane Corporation\\Telvio\\Pellam", "VideoMode", ValueKind::Text,
     &SettingsRecord::m_bHasPellamMode, Kept::FlagOnly},
    {9, "SOFTWARE\\Orvane Corporation\\Telvio\\Korrin", "VideoMode", ValueKind::Text,
     &SettingsRecord::m_bHasKorrinMode, Kept::FlagOnly},
}};

}  // namespace vsflip
