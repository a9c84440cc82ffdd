#pragma once
// After a switch that left parts on the old standard, one warning that names
// each of them and says why, so that nobody restarts for a switch that did
// not happen.

#include "framework/wnd.h"
#include "switching/switch_standard.h"

/// Shows the warning, owned by `owner`, when `report` names any part that
/// was not switched; after a complete switch shows nothing.
void WarnOfShortfalls(const vsflip::CWnd& owner, const vsflip::SwitchReport& report);
