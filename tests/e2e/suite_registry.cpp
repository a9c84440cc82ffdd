/*
 * Writes, reads and deletes the registry values that the tests lay out and compare. The writers
 * other than CreateKey go through Set, which creates the key first and reports an error as a test
 * failure without stopping the test. The readers report nothing and give an empty result on an
 * error. Narrow texts pass through the ANSI registry calls, so Windows converts them by the
 * process's code page, while the UTF-16 functions bypass that conversion.
 */
#include "tests/e2e/suite_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/registry_key.h"

namespace vsflip::e2e {
namespace {

using Key = RegistryKeyHandle;

// Sets a value with `set` (an ANSI or a wide RegSetValueEx) in its key, created if missing.
template <typename SetValue>
void Set(const std::string& keyPath, const std::string& valueName, SetValue set, REGSAM view = kSuiteView) {
  Key key;
  LONG error = key.Create(keyPath, KEY_SET_VALUE, view);
  // The setter runs only with an open key, so the one message below covers a failure of either
  // step.
  if (error == ERROR_SUCCESS) error = set(key.Get());
  if (error != ERROR_SUCCESS) ADD_FAILURE() << "cannot set " << keyPath << "\\" << valueName << ": error " << error;
}

void Put(const std::string& keyPath, const std::string& valueName, DWORD type, const void* data, DWORD size,
         REGSAM view = kSuiteView) {
  Set(
      keyPath, valueName,
      [&](HKEY key) { return RegSetValueExA(key, valueName.c_str(), 0, type, static_cast<const BYTE*>(data), size); },
      view);
}

// The suite's value names are ASCII.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

void ResetSuiteKeys() {
  // The two roots are siblings, not nested, so deleting one leaves the other in place.
  DeleteKey(kDriverRoot);
  DeleteKey(kSuiteRoot);
}

void DeleteKey(const std::string& keyPath) {
  LONG error = DeleteKeyTree(keyPath);
  if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) {
    ADD_FAILURE() << "cannot delete " << keyPath << ": error " << error;
  }
}

void CreateKey(const std::string& keyPath) {
  Key key;
  LONG error = key.Create(keyPath, KEY_READ);
  if (error != ERROR_SUCCESS) ADD_FAILURE() << "cannot create " << keyPath << ": error " << error;
}

void PutText(const std::string& keyPath, const std::string& valueName, const std::string& text, REGSAM view) {
  // The size counts the closing zero: "PAL" is stored as 4 bytes.
  Put(keyPath, valueName, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1), view);
}

void PutBytes(const std::string& keyPath, const std::string& valueName, DWORD type, const std::string& bytes,
              REGSAM view) {
  Put(keyPath, valueName, type, bytes.data(), static_cast<DWORD>(bytes.size()), view);
}

void PutUtf16Text(const std::string& keyPath, const std::string& valueName, const std::wstring& text) {
  Set(keyPath, valueName, [&](HKEY key) {
    // The size is in bytes, zero included: "NTSC" gives (4 + 1) * 2 = 10.
    return RegSetValueExW(key, Wide(valueName).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  });
}

StoredValue ReadUtf16Value(const std::string& keyPath, const std::string& valueName) {
  Key key;
  if (key.Open(keyPath, KEY_QUERY_VALUE) != ERROR_SUCCESS) return {};
  const std::wstring name = Wide(valueName);
  DWORD type = REG_NONE, size = 0;
  // With no buffer, this call gives only the type and the size for the buffer below.
  if (RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  std::string data(size, '\0');
  if (RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  data.resize(size);
  return {type, data};
}

StoredValue Utf16TextValue(const std::wstring& text) {
  // The explicit length matters: in UTF-16 bytes "NTSC" has a zero right after the N, where a
  // plain C string would end.
  return {REG_SZ, std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t))};
}

void LayOut(const std::vector<test::SuiteSetting>& settings) {
  for (const test::SuiteSetting& setting : settings) {
    // No zero is added here, so a text's data must already hold its own.
    Put(setting.keyPath, setting.valueName, static_cast<DWORD>(setting.value.type), setting.value.data.data(),
        static_cast<DWORD>(setting.value.data.size()));
  }
}

std::string ReadText(const std::string& keyPath, const std::string& valueName, REGSAM view) {
  Key key;
  if (key.Open(keyPath, KEY_QUERY_VALUE, view) != ERROR_SUCCESS) return {};
  DWORD size = 0;
  const char* name = valueName.empty() ? nullptr : valueName.c_str();
  if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return {};
  // The extra byte stays zero and ends the text even if the value was stored without one. The type
  // is not checked, so a REG_EXPAND_SZ comes back unexpanded.
  std::vector<char> data(size + 1);
  if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  return std::string(data.data());
}

}  // namespace vsflip::e2e
