#pragma once
// The parts a switch left on the old standard, named as a user finds them:
// a setting by its key and value name, a setup file by its file name.

#include <string>
#include <vector>

#include "switching/switch_standard.h"

namespace vsflip {

enum class ShortfallReason {
  ReadOnly,         // a read-only setup file
  InUse,            // held open by another program
  NoRoomForBackup,  // the disk had no room for the one-time backup
  NotWritten,       // any other failure
};

struct Shortfall {
  std::string keyPath;    // a setting's key under HKEY_LOCAL_MACHINE; empty for a setup file
  std::string valueName;  // a setting's value name
  std::string fileName;   // a setup file's name, without its folder
  ShortfallReason reason;
};

/// Each found setting that was not written and each setup file that exists
/// but was not rewritten, settings first, each in its own order.
std::vector<Shortfall> Shortfalls(const SwitchReport& report);

}  // namespace vsflip
