#pragma once
// Where the process looks for DLLs named without a path.

namespace vsflip {

/// Limits the search for DLLs named without a path, Windows' own delay-loaded
/// ones among them, to the system folder. Both programs call it before
/// anything else: they run elevated, often straight from the Downloads
/// folder, where the program's own folder would otherwise come first and a
/// DLL planted there would run elevated. Windows 7 without update KB2533623
/// lacks the call; there only the current folder is dropped from the search.
void LimitDllSearchToSystemFolder();

}  // namespace vsflip
