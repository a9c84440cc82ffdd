#pragma once
// The dialog's OK as one portable step: under the machine's switch lock, the
// settings found when the dialog opened are switched to the standard chosen,
// and the switch is recorded.

#include <chrono>

#include "platform/code_page.h"
#include "platform/event_log.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "platform/switch_lock.h"
#include "settings/settings_record.h"
#include "switching/switch_standard.h"

namespace vsflip {

struct DialogSwitch {
  SwitchLockAttempt lock;
  SwitchReport report;  // empty when the lock was not held: nothing was written
};

/// Takes `lock`, waiting up to `wait` for another switch to end. Held, it
/// switches exactly what `found` holds (what detection found when the dialog
/// opened, and the user's choice), with no second reading: a setting found
/// then and gone now is written again, its key made anew; one that appeared
/// since is left alone; a blank-frame path is derived from the one read
/// then. What another switch did meanwhile changes none of that. The event,
/// which says what each part held just before, goes to `log` while the lock
/// is held.
DialogSwitch SwitchFoundSettings(Registry& registry, FileSystem& files, const CodePage& codePage, EventLog& log,
                                 SwitchLock& lock, std::chrono::milliseconds wait, const SettingsRecord& found);

}  // namespace vsflip
