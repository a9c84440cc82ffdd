#pragma once
// The restart the interactive user asks for, as the dialog's Yes does:
// ExitWindowsEx, in which running programs are asked to close. A script or
// an agent, which may run outside the interactive session, asks through
// Win32Restarter.

#include "platform/restarter.h"

namespace vsflip {

class InteractiveRestarter final : public Restarter {
 public:
  /// Enables the shutdown privilege of this process, then asks for a restart
  /// at once, whether or not the privilege was granted, with the planned
  /// reason vsflipcmd gives (restart_reason.h); running programs are forced
  /// closed only when asked. ExitWindowsEx takes no delay and shows no
  /// message: asking for either gives ERROR_NOT_SUPPORTED, nothing asked.
  unsigned long Restart(unsigned delaySeconds, bool forceAppsClosed, const std::string& utf8Message) override;
  void Pause(std::chrono::milliseconds duration) override;
};

}  // namespace vsflip
