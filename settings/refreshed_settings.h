#pragma once
// What OK switches when the settings are read again just before the switch
// (another switch may have ended meanwhile and changed them).

#include "settings/settings_record.h"

namespace vsflip {

/// The record to switch: the standard the user chose in `shown`; every
/// setting found when the dialog opened or found now (one found then and
/// gone now is written again, its key made anew, as without the second
/// reading); a blank-frame path as it reads now where it is there now, else
/// as it read then.
SettingsRecord RefreshedSettings(const SettingsRecord& shown, const SettingsRecord& readNow);

}  // namespace vsflip
