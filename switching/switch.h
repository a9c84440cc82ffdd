#pragma once
// One switch of the whole machine to a standard, the same for the dialog's
// OK and `vsflipcmd set`: from the machine's switch lock to the event that
// records it.

#include <chrono>
#include <functional>
#include <optional>

#include "platform/ports.h"
#include "settings/settings_record.h"
#include "switching/switch_result.h"

namespace vsflip {

struct SwitchRequest {
  bool ntsc = false;
  /// What the dialog found when it opened (its access checked then): written
  /// as it is, with no second reading. A setting found then and gone now is
  /// written again, its key made anew; one that appeared since is left
  /// alone; a blank-frame path is derived from the one read then. Without
  /// it (a switch asked for on the command line), what to write is what a
  /// reading under the lock finds, and a machine already on the standard is
  /// left alone.
  std::optional<SettingsRecord> found;
  /// How long to wait for another switch to end; 0 only tries.
  std::chrono::milliseconds lockWait = kSwitchLockWait;
  /// When given, called once just before the first write, and not at all when
  /// nothing is written.
  std::function<void()> writing;
};

/// Without `found`: when every part found is on the standard already, does
/// nothing more (no write, so no rights are needed; no lock; no event);
/// otherwise checks full access to the suite's common key first.
///
/// Takes the switch lock, waiting up to `lockWait` for another switch to end
/// (not once `ports.waits` is stopped), and reads what each part holds. Held,
/// it writes row 1 of the settings map, rewrites the setup files, then
/// writes rows 2 to 9, each found row only; a failure skips the rest of its
/// own part, and nothing is rolled back. The event of the switch, or of its
/// refusal, goes to `ports.eventLog` before the lock is let go; a switch
/// that had nothing to do records none.
SwitchResult Switch(Ports& ports, const SwitchRequest& request);

}  // namespace vsflip
