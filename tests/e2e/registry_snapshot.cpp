#include "tests/e2e/registry_snapshot.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace vsflip::e2e {
namespace {

class Key {
 public:
  ~Key() {
    if (handle_) RegCloseKey(handle_);
  }
  HKEY* Out() { return &handle_; }
  HKEY Get() const { return handle_; }

 private:
  HKEY handle_ = nullptr;
};

std::string Hex(const BYTE* data, DWORD size) {
  std::string text;
  char byte[4];
  for (DWORD i = 0; i < size; ++i) {
    std::snprintf(byte, sizeof byte, "%02x", data[i]);
    text += byte;
  }
  return text;
}

void Dump(const std::string& path, std::string& out) {
  Key key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) {
    out += "[" + path + "] missing\n";
    return;
  }
  out += "[" + path + "]\n";

  std::vector<std::string> values;
  for (DWORD index = 0;; ++index) {
    char name[16384];
    DWORD nameLength = sizeof name;
    DWORD type = 0;
    DWORD size = 0;
    if (RegEnumValueA(key.Get(), index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    std::vector<BYTE> data(size);
    nameLength = sizeof name;
    RegEnumValueA(key.Get(), index, name, &nameLength, nullptr, &type, data.data(), &size);
    values.push_back("  \"" + std::string(name, nameLength) + "\" type " + std::to_string(type) + " = " +
                     Hex(data.data(), size) + "\n");
  }
  std::sort(values.begin(), values.end());
  for (const std::string& value : values) out += value;

  std::vector<std::string> subkeys;
  for (DWORD index = 0;; ++index) {
    char name[256];
    DWORD nameLength = sizeof name;
    if (RegEnumKeyExA(key.Get(), index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    subkeys.emplace_back(name, nameLength);
  }
  std::sort(subkeys.begin(), subkeys.end());
  for (const std::string& subkey : subkeys) Dump(path + "\\" + subkey, out);
}

}  // namespace

std::string SnapshotKeys(const std::vector<std::string>& roots) {
  std::string out;
  for (const std::string& root : roots) Dump(root, out);
  return out;
}

}  // namespace vsflip::e2e
