#pragma once
// Everything under some registry keys, written out as text so that two
// snapshots compare byte for byte and a difference reads as a diff.

#include <string>
#include <vector>

namespace vsflip::e2e {

/// One line per key (its path) and per value (name, type, data in hex),
/// subkeys and values in a fixed order; a missing root shows as missing.
std::string SnapshotKeys(const std::vector<std::string>& roots);

}  // namespace vsflip::e2e
