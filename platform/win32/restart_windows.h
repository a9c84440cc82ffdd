#pragma once
// Asking Windows for an ordinary restart, as the dialog's Yes and the
// command line's --restart do.

namespace vsflip {

/// Enables the shutdown privilege of this process, then asks for a restart
/// in which running programs are asked to close (not a forced one), whether
/// or not the privilege was granted. False when Windows refused the restart.
bool RestartWindows();

}  // namespace vsflip
