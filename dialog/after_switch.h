#pragma once
// What the dialog tells the user once a switch is made: the parts it left
// on the old standard, so that nobody restarts for a switch that did not
// happen, and then the question whether to restart now, since the new
// standard takes effect only after a restart.

#include "framework/wnd.h"
#include "platform/restarter.h"
#include "switching/switch_result.h"

namespace vsflip {

/// Shows the warning, owned by `owner`, when `result` names any part left on
/// the old standard; after a complete switch shows nothing.
void WarnOfShortfalls(const CWnd& owner, const SwitchResult& result);

/// Asks the restart question; on Yes asks `restarter` for a restart at once.
/// When Windows refuses it, says so: a restart is still needed to finish the
/// switch.
void RequestRestart(const CWnd& owner, Restarter& restarter);

}  // namespace vsflip
