#pragma once
// Asking Windows to restart on behalf of a script or an agent that may run
// outside the interactive session. Kept free of Win32 types so the decision
// of when to restart is made, and tested, in portable code.

#include <chrono>
#include <string>

namespace vsflip {

/// ERROR_NOT_READY: InitiateSystemShutdownEx's answer while fast user
/// switching is on and nobody is logged on (a night-time agent's run), for
/// a moment while a session comes or goes. Asked again, it is often
/// accepted.
inline constexpr unsigned long kRestartNotReady = 21;
/// How often a restart answered kRestartNotReady is asked in all, and the
/// pause before each new try: about four seconds before it counts as refused.
inline constexpr int kRestartNotReadyTries = 5;
inline constexpr std::chrono::milliseconds kRestartNotReadyPause{1000};
/// Windows' answer when a shutdown or restart is already under way
/// (ERROR_SHUTDOWN_IN_PROGRESS). It may be a power-off, or a delayed restart
/// that someone at the console calls off: this request was not taken, and no
/// restart is promised.
inline constexpr unsigned long kShutdownInProgress = 1115;
/// ERROR_CANCELLED: the request was withdrawn before Windows was asked.
inline constexpr unsigned long kRestartCancelled = 1223;

class Restarter {
 public:
  virtual ~Restarter() = default;

  /// Asks for a planned restart after `delaySeconds`, showing `utf8Message`
  /// to whoever is logged on meanwhile. `forceAppsClosed`: programs with
  /// unsaved work are closed without asking; otherwise one of them can hold
  /// the restart up for as long as its question stays open. 0 when Windows
  /// accepted the request (which is no promise that it restarts), otherwise
  /// the system's error code.
  virtual unsigned long Restart(unsigned delaySeconds, bool forceAppsClosed, const std::string& utf8Message) = 0;

  /// Waits before a request is asked again. A port of its own so that the
  /// tests count the pauses instead of sleeping through them.
  virtual void Pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace vsflip
