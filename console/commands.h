#pragma once
// What each of vsflipcmd's commands does and the exit code it gives.
// `status`, what each of the nine settings and three setup files holds and
// which standard it is on, and `test ntsc` / `test pal`, the desired-state
// question a detection rule asks, answered from the same reading: both read
// only. `set ntsc` / `set pal`: the switch the dialog's OK makes, with what
// became of each part, its event record and, when asked, the restart that
// finishes it; nothing at all where the machine is already on the standard.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "console/exit_code.h"
#include "platform/ports.h"
#include "switching/part_reading.h"
#include "switching/switch_result.h"

namespace vsflip::console {

/// NotInstalled without the suite's common key; else Done when the parts
/// agree, PartsDisagree when they do not.
ExitCode StatusExit(const PartsReading& reading);

struct TestReport {
  bool ntsc = false;
  PartsReading reading;
  std::vector<std::size_t> settingsOff;  // rows of found settings not on the standard
  std::vector<std::size_t> filesOff;     // setup files (indexes into reading.setupFiles) not on it

  bool OnStandard() const { return reading.Installed() && settingsOff.empty() && filesOff.empty(); }
  /// `detect`: 0 whatever the answer, which is given by printing or not.
  ExitCode Exit(bool detect) const;
};

TestReport TestOf(PartsReading reading, bool ntsc);

struct SetOptions {
  bool ntsc = false;
  bool restart = false;
  unsigned restartDelay = 0;     // seconds
  bool forceAppsClosed = false;  // the restart closes programs without asking to save
  /// When given, called just before the first write, and not at all when
  /// nothing is to be done or the switch is refused: from then on the caller
  /// keeps the process from being ended until the report is out (Ctrl+C).
  std::function<void()> switchStarting;
};

struct SetReport {
  SwitchResult result;
  bool restartAsked = false;
  unsigned restartDelay = 0;  // seconds
  /// Windows accepted the request.
  bool restartStarted = false;
  /// Not 0: Windows refused the restart with this error (kShutdownInProgress:
  /// a shutdown or restart of its own was already under way; kRestartCancelled:
  /// vsflipcmd was interrupted before it asked).
  unsigned long restartError = 0;

  /// A complete switch changed something and no restart was started.
  bool RestartRequired() const { return result.Complete() && result.Changed() && !restartStarted; }
  /// `msiExitCodes`: Windows Installer's 3010 and 1641 for a complete switch
  /// that changed something (3010 also when Windows refused the restart, or
  /// a shutdown was already under way: the switch is complete and a restart
  /// still finishes it); failures keep their own codes either way.
  ExitCode Exit(bool msiExitCodes) const;
};

/// The switch (Switch, from the command line: nothing where every part is
/// on the standard already; else the access check, the lock for up to
/// kSwitchLockWait, a reading under it, the writes and the event). Then,
/// when asked and the switch was complete and changed something, a restart
/// asked of `ports.restarter`, up to kRestartNotReadyTries times while
/// Windows answers kRestartNotReady, no more once `ports.waits` is stopped.
SetReport RunSet(Ports& ports, const SetOptions& options);

/// The message shown to whoever is logged on while a restart is pending.
std::string RestartMessage(bool ntsc);

}  // namespace vsflip::console
