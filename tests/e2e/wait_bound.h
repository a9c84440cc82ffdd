#pragma once
// How long a test waits for the program before it gives up.

#include "tools/uidriver/poll.h"

namespace vsflip::e2e {

/// Bound of every wait for the program: generous, since a wait ends as soon
/// as what it waits for is there. 15 s, or VSFLIP_E2E_BOUND_SECONDS on an
/// emulated machine, where everything takes many times longer.
extern const uidriver::Millis kBound;

}  // namespace vsflip::e2e
