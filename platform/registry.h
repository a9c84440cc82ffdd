#pragma once
// The registry as the program sees it: keys under HKEY_LOCAL_MACHINE only,
// opened, used and closed within one step. Kept free of Win32 types so the
// settings logic builds and is tested on any host.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vsflip {

/// Outcome of a registry call. "Not found" and "more data" stay apart from
/// other failures because the settings rules treat them differently.
enum class RegStatus {
  Ok,
  NotFound,      // key or value missing
  MoreData,      // the value's data does not fit the caller's buffer
  AccessDenied,
  Failed,        // any other error
};

/// An open key. Destroying it closes it.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  /// Reads a value's data into `buffer`. `size` holds the buffer's size in
  /// bytes on entry and the number of bytes read on success. The value's type
  /// is neither asked for nor tested. Data larger than the buffer gives
  /// MoreData and leaves the buffer's contents unspecified.
  virtual RegStatus Query(const std::string& valueName, void* buffer, std::uint32_t& size) = 0;

  /// Reads a text value (REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ) as the
  /// UTF-16 the system keeps it in, whatever its length, up to its first zero:
  /// the form that loses nothing to the ANSI code page. Any other type has no
  /// such form and gives NotFound, as a missing value does.
  virtual RegStatus QueryUtf16Text(const std::string& valueName, std::u16string& text) = 0;

  /// Writes a REG_SZ: the text's bytes and its terminating zero.
  virtual RegStatus SetText(const std::string& valueName, const std::string& text) = 0;

  /// Writes a REG_SZ of UTF-16 text and its terminating zero, untouched by the
  /// ANSI code page.
  virtual RegStatus SetUtf16Text(const std::string& valueName, const std::u16string& text) = 0;

  /// Writes a REG_DWORD of four bytes.
  virtual RegStatus SetNumber(const std::string& valueName, std::uint32_t number) = 0;

 protected:
  RegistryKey() = default;
};

/// HKEY_LOCAL_MACHINE, in the view of a 32-bit program.
class Registry {
 public:
  virtual ~Registry() = default;

  /// Opens an existing key for reading values (KEY_QUERY_VALUE).
  virtual RegStatus OpenForQuery(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) = 0;

  /// Opens an existing key with every right (KEY_ALL_ACCESS): succeeds only
  /// where the caller may change the key.
  virtual RegStatus OpenForAllAccess(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) = 0;

  /// Opens a key for setting values (KEY_SET_VALUE), creating it and any
  /// missing parents if it does not exist.
  virtual RegStatus CreateForSetValue(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) = 0;
};

}  // namespace vsflip
