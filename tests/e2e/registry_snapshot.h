#pragma once
// Everything under some keys of HKEY_LOCAL_MACHINE, in the view the program
// uses (kSuiteView), written out as text so that two snapshots compare byte
// for byte and a difference reads as a diff.

#include <windows.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vsflip::e2e {

/// A value as the registry keeps it: its type and its data, byte for byte
/// (a REG_SZ with its terminating zero).
struct StoredValue {
  DWORD type = REG_NONE;
  std::string data;
};

bool operator==(const StoredValue& a, const StoredValue& b);
void PrintTo(const StoredValue& value, std::ostream* out);

StoredValue TextValue(const std::string& text);
StoredValue NumberValue(DWORD number);

/// Every value below the roots, keyed "key path\\value name".
std::map<std::string, StoredValue> ReadValues(const std::vector<std::string>& roots);

/// One line per key (its path) and per value (name, type, data in hex),
/// subkeys and values in a fixed order; a missing root shows as missing.
std::string SnapshotKeys(const std::vector<std::string>& roots);

}  // namespace vsflip::e2e
