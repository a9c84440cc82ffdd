#pragma once
// Asking Windows to restart on behalf of a script or an agent that may run
// outside the interactive session. Kept free of Win32 types so the decision
// of when to restart is made, and tested, in portable code.

#include <string>

namespace vsflip {

class Restarter {
 public:
  virtual ~Restarter() = default;

  /// Asks for a planned restart after `delaySeconds`, showing `utf8Message`
  /// to whoever is logged on meanwhile. 0 when Windows accepted the request,
  /// otherwise the system's error code.
  virtual unsigned long Restart(unsigned delaySeconds, const std::string& utf8Message) = 0;
};

}  // namespace vsflip
