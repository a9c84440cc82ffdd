#pragma once
// The last step of an applied switch: the new standard takes effect after a
// restart, so the user is asked whether to restart now.

#include "framework/wnd.h"
#include "platform/restarter.h"

namespace vsflip {

/// Asks the restart question; on Yes asks `restarter` for a restart at once.
/// When Windows refuses it, says so: a restart is still needed to finish the
/// switch.
void RequestRestart(const CWnd& owner, Restarter& restarter);

}  // namespace vsflip
