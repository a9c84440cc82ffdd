#pragma once
// An in-memory HKEY_LOCAL_MACHINE for fast tests. It keeps each value's type
// and raw bytes and follows the system's rules for them (case-insensitive key
// and value names, "more data" when a value does not fit, parents created
// with a key), and it can be told to refuse an operation for one key.
//
// Text values keep the form they were written in, code-page bytes or UTF-16,
// and are converted when read in the other form, as the system converts
// between its ANSI and wide calls. The conversion is Latin-1 whatever the
// code page: a byte is the unit of the same number, and a unit above U+00FF
// reads as '?' through the ANSI calls. The code-page stand-ins of
// stand_in_code_pages.h judge texts by the same rule.

#include <map>
#include <set>
#include <string>

#include "platform/registry.h"
#include "tests/doubles/registry_value.h"

namespace vsflip {

/// A value as the ANSI calls read it: a UTF-16 text in code-page bytes.
RegValue AnsiForm(const RegValue& value);
/// A value as the wide calls read it: a text of code-page bytes in UTF-16.
RegValue Utf16Form(const RegValue& value);

class MemoryRegistry final : public Registry {
 public:
  /// Every key by its full path, compared without regard to case.
  using Snapshot = std::map<std::string, std::map<std::string, RegValue>>;

  RegStatus OpenForQuery(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) override;
  RegStatus OpenForAllAccess(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) override;
  RegStatus CreateForSetValue(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) override;

  // Laying out a situation.
  void CreateKey(const std::string& keyPath);
  void PutValue(const std::string& keyPath, const std::string& valueName, const RegValue& value);
  void DeleteKey(const std::string& keyPath);  // with every subkey
  bool KeyExists(const std::string& keyPath) const;
  /// The value as stored, or a value of type None with no data when it does
  /// not exist.
  RegValue GetValue(const std::string& keyPath, const std::string& valueName, bool* exists = nullptr) const;
  /// Every key and value, with names folded to lower case, for comparing states.
  Snapshot Contents() const;

  // Faults: the named operation fails on this key with the given status.
  void FailOpenForQuery(const std::string& keyPath, RegStatus status);
  void FailOpenForAllAccess(const std::string& keyPath, RegStatus status);
  void FailCreate(const std::string& keyPath, RegStatus status);
  void FailSet(const std::string& keyPath, const std::string& valueName, RegStatus status);

  /// Number of keys opened and not yet closed; zero after every step.
  int OpenKeyCount() const { return m_openKeys; }

 private:
  class OpenKey;
  RegStatus Open(const std::string& keyPath, const std::map<std::string, RegStatus>& faults,
                 std::unique_ptr<RegistryKey>& key);

  Snapshot m_keys;
  std::map<std::string, RegStatus> m_queryFaults, m_allAccessFaults, m_createFaults;
  std::map<std::pair<std::string, std::string>, RegStatus> m_setFaults;
  int m_openKeys = 0;
};

}  // namespace vsflip
