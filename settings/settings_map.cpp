#include "settings/settings_map.h"

namespace vsflip {

const std::array<SettingRow, 9> kSettingsMap = {{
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

}  // namespace vsflip
