#pragma once
// Counts what keeps the DLL loaded: live objects and class-factory locks.

namespace vsflip::suite_server {

void ObjectCreated();
void ObjectDestroyed();
void LockServer(bool lock);
bool CanUnload();

}  // namespace vsflip::suite_server
