/*
 * Lays out, reads back and removes real registry keys around the Win32 adapter that Port hands
 * out. Each operation opens its own key by path and closes it again, and both kinds of read share
 * one two-call reader. A failed write or delete throws, whereas a failed read just reports the
 * value as absent. The adapter and code page are members, so references to them must not outlive
 * the lab.
 */
#include <windows.h>

#include <stdexcept>

#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "tests/cases/registry_lab.h"
#include "tests/e2e/registry_key.h"

namespace vsflip::test {
namespace {

using Key = e2e::RegistryKeyHandle;

// The suite's value names are ASCII.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Registry functions return their error code directly, so `error` is that result and GetLastError
// plays no part.
void Check(LONG error, const char* what, const std::string& keyPath) {
  if (error != ERROR_SUCCESS) {
    throw std::runtime_error(std::string(what) + " failed with " + std::to_string(error) + " for " + keyPath);
  }
}

// A whole value, read with `query` (an ANSI or a wide RegQueryValueEx with
// the value's name) in two calls: its size, then its data.
template <typename Query>
RegValue Read(const std::string& keyPath, bool& exists, Query query) {
  // Cleared first, so each early return below reports absence; a missing key, a missing value and
  // a refused read all look alike.
  exists = false;
  Key key;
  if (key.Open(keyPath, KEY_READ) != ERROR_SUCCESS) return {};
  DWORD type = 0, size = 0;
  if (query(key.Get(), &type, nullptr, &size) != ERROR_SUCCESS) return {};
  RegValue value;
  value.data.resize(size);
  if (query(key.Get(), &type, value.data.data(), &size) != ERROR_SUCCESS) return {};
  value.type = static_cast<RegType>(type);
  // The second call set `size` to the bytes it really delivered, so a buffer larger than that is
  // trimmed.
  value.data.resize(size);
  exists = true;
  return value;
}

// Lays out and reads keys in the view the adapter uses (e2e::kSuiteView).
class Win32RegistryLab final : public RegistryLab {
 public:
  Registry& Port() override { return m_registry; }
  const CodePage& AnsiCodePage() override { return m_codePage; }

  void Clear() override {
    // The two roots are siblings, so deleting one leaves the other.
    DeleteKey("SOFTWARE\\Orvane");
    DeleteKey("SOFTWARE\\Orvane Corporation");
  }

  void CreateKey(const std::string& keyPath) override {
    Key key;
    Check(key.Create(keyPath, KEY_ALL_ACCESS), "RegCreateKeyExA", keyPath);
  }

  void Put(const std::string& keyPath, const std::string& valueName, const RegValue& value) override {
    Key key;
    Check(key.Create(keyPath, KEY_ALL_ACCESS), "RegCreateKeyExA", keyPath);
    const auto type = static_cast<DWORD>(value.type);
    // Counts bytes, not characters, for the wide call too.
    const auto size = static_cast<DWORD>(value.data.size());
    if (value.utf16) {
      Check(RegSetValueExW(key.Get(), Wide(valueName).c_str(), 0, type, value.data.data(), size), "RegSetValueExW",
            keyPath);
    } else {
      Check(RegSetValueExA(key.Get(), valueName.c_str(), 0, type, value.data.data(), size), "RegSetValueExA", keyPath);
    }
  }

  void DeleteKey(const std::string& keyPath) override {
    LONG error = e2e::DeleteKeyTree(keyPath);
    // A key that is already gone counts as deleted, so Clear also works on an empty registry.
    if (error != ERROR_FILE_NOT_FOUND) Check(error, "RegDeleteTreeA", keyPath);
  }

  bool KeyExists(const std::string& keyPath) override {
    Key key;
    return key.Open(keyPath, KEY_READ) == ERROR_SUCCESS;
  }

  RegValue Get(const std::string& keyPath, const std::string& valueName, bool& exists) override {
    return Read(keyPath, exists, [&](HKEY key, DWORD* type, BYTE* data, DWORD* size) {
      return RegQueryValueExA(key, valueName.c_str(), nullptr, type, data, size);
    });
  }

  RegValue GetUtf16(const std::string& keyPath, const std::string& valueName, bool& exists) override {
    RegValue value = Read(keyPath, exists, [name = Wide(valueName)](HKEY key, DWORD* type, BYTE* data, DWORD* size) {
      return RegQueryValueExW(key, name.c_str(), nullptr, type, data, size);
    });
    // Only text differs between the ANSI and wide calls; numbers and binary data come back the
    // same, so they stay unmarked.
    value.utf16 = IsTextType(value.type);
    return value;
  }

 private:
  Win32Registry m_registry;
  Win32CodePage m_codePage;
};

}  // namespace

std::unique_ptr<RegistryLab> MakeRegistryLab() { return std::make_unique<Win32RegistryLab>(); }

}  // namespace vsflip::test
