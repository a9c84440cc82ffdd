#pragma once
// Failures of the registry and file ports, in the words vsflipcmd prints and
// the event record of a switch gives.

#include "platform/file_system.h"
#include "platform/registry.h"

namespace vsflip {

const char* Words(RegStatus status);
const char* Words(FileStatus status);

}  // namespace vsflip
