#pragma once
// A restart asked for on behalf of a script or an agent: the call Windows
// documents for callers outside the interactive session (a service account
// in session 0, a remote shell), where ExitWindowsEx may report success and
// restart nothing.

#include "platform/restarter.h"

namespace vsflip {

class Win32Restarter : public Restarter {
 public:
  /// Enables the shutdown privilege, then asks InitiateSystemShutdownExW for
  /// a restart, planned, for a reconfiguration (restart_reason.h). Programs are
  /// forced closed only when asked. An empty message shows none.
  unsigned long Restart(unsigned delaySeconds, bool forceAppsClosed, const std::string& utf8Message) override;
  void Pause(std::chrono::milliseconds duration) override;
};

}  // namespace vsflip
