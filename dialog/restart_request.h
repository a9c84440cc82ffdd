#pragma once
// The last step of an applied switch: the new standard takes effect after a
// restart, so the user is asked whether to restart now.

#include "framework/wnd.h"

/// Asks the restart question; on Yes enables the shutdown privilege and asks
/// for an ordinary restart, whether or not the privilege was granted. When
/// Windows refuses it, says so: a restart is still needed to finish the switch.
void RequestRestart(const vsflip::CWnd& owner);
