#pragma once
// `set ntsc` / `set pal`: nothing at all where the machine is already on the
// standard; otherwise the switch the dialog's OK makes, after the same access
// check, with what became of each part, its event record and, when asked,
// the restart that finishes it.

#include <functional>
#include <string>

#include "console/exit_code.h"
#include "platform/code_page.h"
#include "platform/event_log.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "platform/restarter.h"
#include "platform/switch_lock.h"
#include "switching/switch_outcomes.h"

namespace vsflip::console {

struct SetOptions {
  bool ntsc = false;
  bool restart = false;
  unsigned restartDelay = 0;  // seconds
  bool forceAppsClosed = false;  // the restart closes programs without asking to save
  /// When given, called just before the first write, and not at all when
  /// nothing is to be done or access is refused: from then on the caller
  /// keeps the process from being ended until the report is out (Ctrl+C).
  std::function<void()> switchStarting;
};

struct SetReport {
  bool ntsc = false;
  RegStatus access = RegStatus::Ok;  // not Ok: refused, nothing written
  /// Not held: another switch ran past the wait, or the lock could not be
  /// had; nothing written.
  SwitchLockAttempt lock{SwitchLockResult::Acquired, 0};
  /// Every part was on the standard already: nothing was written or asked.
  bool nothingToDo = false;
  SwitchOutcomes parts;  // each part Already or NotFound when there was nothing to do
  bool restartAsked = false;
  unsigned restartDelay = 0;  // seconds
  /// Windows accepted the request.
  bool restartStarted = false;
  /// Not 0: Windows refused the restart with this error (kShutdownInProgress:
  /// a shutdown or restart of its own was already under way).
  unsigned long restartError = 0;

  bool Installed() const { return access != RegStatus::NotFound; }
  bool Blocked() const { return access == RegStatus::Ok && !lock.Held(); }
  bool Refused() const { return access != RegStatus::Ok || Blocked(); }
  bool Complete() const { return !Refused() && parts.Complete(); }
  bool Changed() const { return !Refused() && !nothingToDo && parts.Changed(); }
  /// A complete switch changed something and no restart was started.
  bool RestartRequired() const { return Complete() && Changed() && !restartStarted; }
  /// `msiExitCodes`: Windows Installer's 3010 and 1641 for a complete switch
  /// that changed something (3010 also when Windows refused the restart, or
  /// a shutdown was already under way: the switch is complete and a restart
  /// still finishes it); failures keep their own codes either way.
  ExitCode Exit(bool msiExitCodes) const;
};

/// When every found part is on the standard already, does nothing more (no
/// write, so no rights are needed; no lock; no restart; no event).
/// Otherwise checks full access to the suite's common key, then takes the
/// machine's switch lock, waiting up to kSwitchLockWait for another switch
/// to end, and reads again: what that switch did may leave nothing to do.
/// Only then switches every part as the dialog's OK does. Records the one
/// event of the switch or of its refusal in `log` (then lets the lock go),
/// and asks `restarter` for a restart when asked to and the switch was
/// complete and changed something, up to kRestartNotReadyTries times while
/// Windows answers kRestartNotReady. The suite counts as installed where its
/// common key exists, as for `status` and `test`.
SetReport RunSet(Registry& registry, FileSystem& files, const CodePage& codePage, EventLog& log,
                 Restarter& restarter, SwitchLock& lock, const SetOptions& options);

/// The line for a switch refused because the suite's common key is not there.
const char* NotInstalledText();
/// The line for a switch refused because its settings may not be changed.
const char* AccessRefusedText();
/// The line for a switch not made because the lock was still held after the
/// wait, or could not be opened (`attempt` Failed): either way another
/// program holds its name, and a restart frees it.
std::string AnotherSwitchText(const SwitchLockAttempt& attempt);
/// The message shown to whoever is logged on while a restart is pending.
std::string RestartMessage(bool ntsc);

}  // namespace vsflip::console
