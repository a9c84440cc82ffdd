#pragma once
// An open registry key of the test's own, closed when it goes, and the view of
// HKEY_LOCAL_MACHINE the tests reach the suite's and the driver's keys in.
// The end-to-end helpers and the real-registry lab of tests/win share it.

#include <windows.h>

#include <string>

#include "win32/unique_handle.h"

namespace vsflip::e2e {

/// The suite and the driver are 32-bit programs: on 64-bit Windows their keys
/// live in the 32-bit view, and the program asks for that view explicitly.
/// The tests run as a 64-bit process under Wine and must ask for it too, or
/// they would lay out and read keys the program never sees.
inline constexpr REGSAM kSuiteView = KEY_WOW64_32KEY;
/// The view of this process's own bitness: COM looks up the classes this
/// process creates there.
inline constexpr REGSAM kProcessView = 0;

class RegistryKeyHandle {
 public:
  HKEY Get() const { return m_key.Get(); }

  /// Opens an existing key under HKEY_LOCAL_MACHINE.
  LONG Open(const std::string& keyPath, REGSAM access, REGSAM view = kSuiteView) {
    m_key.Reset();
    HKEY key = nullptr;
    LONG error = RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, access | view, &key);
    // A failed call need not clear the handle it was given.
    if (error == ERROR_SUCCESS) m_key.Reset(key);
    return error;
  }

  /// Opens a key under HKEY_LOCAL_MACHINE, creating it and its missing parents.
  LONG Create(const std::string& keyPath, REGSAM access, REGSAM view = kSuiteView) {
    m_key.Reset();
    HKEY key = nullptr;
    LONG error = RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 access | view, nullptr, &key, nullptr);
    if (error == ERROR_SUCCESS) m_key.Reset(key);
    return error;
  }

 private:
  UniqueRegKey m_key;
};

/// Deletes a key under HKEY_LOCAL_MACHINE with everything below it.
/// ERROR_FILE_NOT_FOUND when it or its parent is missing.
inline LONG DeleteKeyTree(const std::string& keyPath, REGSAM view = kSuiteView) {
  // RegDeleteTreeA takes no view: the parent, opened in the view, names the key.
  std::size_t slash = keyPath.find_last_of('\\');
  std::string parentPath = slash == std::string::npos ? std::string() : keyPath.substr(0, slash);
  std::string name = slash == std::string::npos ? keyPath : keyPath.substr(slash + 1);
  RegistryKeyHandle parent;
  LONG error = parent.Open(parentPath, DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE, view);
  if (error != ERROR_SUCCESS) return error;
  return RegDeleteTreeA(parent.Get(), name.c_str());
}

}  // namespace vsflip::e2e
