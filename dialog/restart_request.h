#pragma once
// The last step of an applied switch: the new standard takes effect after a
// restart, so the user is asked whether to restart now.

#include "framework/wnd.h"

/// Asks the restart question in a message box owned by `owner`; on Yes
/// enables the shutdown privilege of this process and asks the system for
/// an ordinary restart, in which running programs are asked to close. The
/// restart is asked for even if the privilege could not be enabled; nothing
/// is reported when the system refuses.
void RequestRestart(const CWnd& owner);
