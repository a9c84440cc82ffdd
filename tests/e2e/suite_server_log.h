#pragma once
// The stand-in suite server seen from the tests: registering it in the
// prefix, and reading the calls it recorded (format in
// tools/suite-server/call_log.h).

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vsflip::e2e {

/// Runs the stand-in's own DllRegisterServer, which registers it in this
/// process's own registry view; removes that registration again.
HRESULT RegisterSuiteServer(const std::string& dllPath);
HRESULT UnregisterSuiteServer();

/// One recorded call: field name to value, texts unquoted and unescaped.
class RecordedCall {
 public:
  explicit RecordedCall(const std::string& line);

  bool Has(const std::string& field) const { return m_fields.count(field) != 0; }
  std::string Text(const std::string& field) const;
  std::uint64_t Number(const std::string& field) const;

 private:
  std::map<std::string, std::string> m_fields;
};

/// Every call recorded in the file, in order; none when it does not exist.
std::vector<RecordedCall> ReadRecordedCalls(const std::string& logPath);

}  // namespace vsflip::e2e
