#pragma once
// Asking Windows to restart on behalf of a script or an agent that may run
// outside the interactive session. Kept free of Win32 types so the decision
// of when to restart is made, and tested, in portable code.

#include <string>

namespace vsflip {

/// Windows' answer when a shutdown or restart is already under way
/// (ERROR_SHUTDOWN_IN_PROGRESS): the restart a caller wants is coming.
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
};

}  // namespace vsflip
