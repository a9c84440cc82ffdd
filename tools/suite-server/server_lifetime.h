#pragma once
// Counts what keeps the DLL loaded: live objects and class-factory locks;
// and the part of its own the server loads by bare name.

#include <windows.h>

namespace vsflip::suite_server {

/// Loads kPartFileName by bare name, as the suite's server loads its parts,
/// asks it whether it is ready and frees it. 0, or the error of the load.
DWORD UseOwnPart();

void ObjectCreated();
void ObjectDestroyed();
void LockServer(bool lock);
bool CanUnload();

}  // namespace vsflip::suite_server
