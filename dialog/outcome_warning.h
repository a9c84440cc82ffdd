#pragma once
// After a switch that left parts on the old standard, one warning that names
// each of them and says why, so that nobody restarts for a switch that did
// not happen.

#include "framework/wnd.h"
#include "switching/switch_result.h"

namespace vsflip {

/// Shows the warning, owned by `owner`, when `result` names any part left on
/// the old standard; after a complete switch shows nothing.
void WarnOfShortfalls(const CWnd& owner, const SwitchResult& result);

}  // namespace vsflip
