#include "tools/suite-server/server_lifetime.h"

#include <atomic>

namespace vsflip::suite_server {
namespace {

std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};

}  // namespace

void ObjectCreated() { ++liveObjects; }
void ObjectDestroyed() { --liveObjects; }
void LockServer(bool lock) { lock ? ++serverLocks : --serverLocks; }
bool CanUnload() { return liveObjects == 0 && serverLocks == 0; }

}  // namespace vsflip::suite_server
