#pragma once
// The two ways this program asks Windows to restart. Both enable the
// shutdown privilege first and give the same planned reason (see the .cpp).

#include "platform/restarter.h"

namespace vsflip {

/// A restart asked for on behalf of a script or an agent: the call Windows
/// documents for callers outside the interactive session (a service account
/// in session 0, a remote shell), where ExitWindowsEx may report success and
/// restart nothing.
class Win32Restarter : public Restarter {
 public:
  /// Asks InitiateSystemShutdownExW for a restart. Programs are forced
  /// closed only when asked. An empty message shows none.
  unsigned long Restart(unsigned delaySeconds, bool forceAppsClosed, const std::string& utf8Message) override;
  void Pause(std::chrono::milliseconds duration) override;
};

/// The restart the interactive user asks for, as the dialog's Yes does:
/// ExitWindowsEx, in which running programs are asked to close.
class InteractiveRestarter final : public Restarter {
 public:
  /// Asks at once, whether or not the privilege was granted; running
  /// programs are forced closed only when asked. ExitWindowsEx takes no
  /// delay and shows no message: asking for either gives
  /// ERROR_NOT_SUPPORTED, nothing asked.
  unsigned long Restart(unsigned delaySeconds, bool forceAppsClosed, const std::string& utf8Message) override;
  void Pause(std::chrono::milliseconds duration) override;
};

}  // namespace vsflip
