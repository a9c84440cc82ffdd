#include "tools/suite-server/server_lifetime.h"

#include <atomic>

#include "tools/suite-server/suite_server_identity.h"

namespace vsflip::suite_server {
namespace {

std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};

}  // namespace

void ObjectCreated() { ++liveObjects; }
void ObjectDestroyed() { --liveObjects; }
void LockServer(bool lock) { lock ? ++serverLocks : --serverLocks; }
bool CanUnload() { return liveObjects == 0 && serverLocks == 0; }

DWORD UseOwnPart() {
  // The search is the caller's: the part is found only when the caller's
  // DLL search takes in the server's folder.
  HMODULE part = LoadLibraryW(kPartFileName);
  if (!part) return GetLastError();
  using Ready = int (*)();
  auto ready = reinterpret_cast<Ready>(reinterpret_cast<void*>(GetProcAddress(part, "SuiteServerPartReady")));
  const DWORD result = ready && ready() == 1 ? 0 : ERROR_PROC_NOT_FOUND;
  FreeLibrary(part);
  return result;
}

}  // namespace vsflip::suite_server
