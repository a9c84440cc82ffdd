#pragma once
// Asking Windows for an ordinary restart the way the interactive user does,
// as the dialog's Yes does. A script or an agent asks through Win32Restarter.

namespace vsflip {

/// Enables the shutdown privilege of this process, then asks for a restart
/// in which running programs are asked to close (not a forced one), whether
/// or not the privilege was granted, with the planned reason vsflipcmd gives
/// (restart_reason.h). False when Windows refused the restart.
bool RestartWindows();

}  // namespace vsflip
