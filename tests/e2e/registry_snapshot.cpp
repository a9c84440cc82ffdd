#include "tests/e2e/registry_snapshot.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "tests/e2e/registry_key.h"

namespace vsflip::e2e {
namespace {

using Key = RegistryKeyHandle;

std::string Hex(const BYTE* data, DWORD size) {
  std::string text;
  char byte[4];
  for (DWORD i = 0; i < size; ++i) {
    std::snprintf(byte, sizeof byte, "%02x", data[i]);
    text += byte;
  }
  return text;
}

std::vector<std::string> Subkeys(HKEY key) {
  std::vector<std::string> subkeys;
  for (DWORD index = 0;; ++index) {
    char name[256];
    DWORD nameLength = sizeof name;
    if (RegEnumKeyExA(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    subkeys.emplace_back(name, nameLength);
  }
  std::sort(subkeys.begin(), subkeys.end());
  return subkeys;
}

// The key's values by name, in name order.
std::map<std::string, StoredValue> ValuesOf(HKEY key) {
  std::map<std::string, StoredValue> values;
  for (DWORD index = 0;; ++index) {
    char name[16384];
    DWORD nameLength = 0;
    DWORD type = 0;
    std::string data;
    LONG error = ERROR_SUCCESS;
    // A switch may write the value between the two calls, and a value that
    // grew meanwhile is asked for again rather than read with a stale name.
    do {
      DWORD size = 0;
      nameLength = sizeof name;
      if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return values;
      data.assign(size, '\0');
      nameLength = sizeof name;
      error = RegEnumValueA(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size);
      data.resize(size);
    } while (error == ERROR_MORE_DATA);
    if (error != ERROR_SUCCESS) break;
    values[std::string(name, nameLength)] = StoredValue{type, data};
  }
  return values;
}

void Collect(const std::string& path, std::map<std::string, StoredValue>& values) {
  Key key;
  if (key.Open(path, KEY_READ) != ERROR_SUCCESS) return;
  for (const auto& [name, value] : ValuesOf(key.Get())) values[path + "\\" + name] = value;
  for (const std::string& subkey : Subkeys(key.Get())) Collect(path + "\\" + subkey, values);
}

void Dump(const std::string& path, std::string& out) {
  Key key;
  if (key.Open(path, KEY_READ) != ERROR_SUCCESS) {
    out += "[" + path + "] missing\n";
    return;
  }
  out += "[" + path + "]\n";
  for (const auto& [name, value] : ValuesOf(key.Get())) {
    out += "  \"" + name + "\" type " + std::to_string(value.type) + " = " +
           Hex(reinterpret_cast<const BYTE*>(value.data.data()), static_cast<DWORD>(value.data.size())) + "\n";
  }
  for (const std::string& subkey : Subkeys(key.Get())) Dump(path + "\\" + subkey, out);
}

}  // namespace

bool operator==(const StoredValue& a, const StoredValue& b) { return a.type == b.type && a.data == b.data; }

void PrintTo(const StoredValue& value, std::ostream* out) {
  *out << "type " << value.type << " = "
       << Hex(reinterpret_cast<const BYTE*>(value.data.data()), static_cast<DWORD>(value.data.size()));
  if (value.type == REG_SZ) *out << " \"" << value.data.c_str() << "\"";
}

StoredValue TextValue(const std::string& text) { return {REG_SZ, text + '\0'}; }

StoredValue NumberValue(DWORD number) {
  return {REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
}

std::map<std::string, StoredValue> ReadValues(const std::vector<std::string>& roots) {
  std::map<std::string, StoredValue> values;
  for (const std::string& root : roots) Collect(root, values);
  return values;
}

std::string SnapshotKeys(const std::vector<std::string>& roots) {
  std::string out;
  for (const std::string& root : roots) Dump(root, out);
  return out;
}

}  // namespace vsflip::e2e
