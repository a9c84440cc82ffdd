#pragma once
// Whether the suite's settings may be changed at all: the dialog asks before
// it shows anything, the command line before `set` writes anything.

#include "platform/registry.h"

namespace vsflip {

/// Opens the suite's common key with full access and closes it at once: Ok
/// where the caller may change the suite's settings, NotFound where the suite
/// is not installed, another status where the caller lacks the rights.
RegStatus CheckSuiteSettingsAccess(Registry& registry);

}  // namespace vsflip
