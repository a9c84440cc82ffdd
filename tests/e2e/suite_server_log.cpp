#include "tests/e2e/suite_server_log.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/suite-server/suite_server_identity.h"

namespace vsflip::e2e {
namespace {

HRESULT CallExport(const std::string& dllPath, const char* name) {
  HMODULE module = LoadLibraryA(dllPath.c_str());
  if (!module) return HRESULT_FROM_WIN32(GetLastError());
  using Entry = HRESULT(STDAPICALLTYPE*)();
  auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  HRESULT result = entry ? entry() : HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
  // Unloaded only after the export has returned, since its code may be gone from here on.
  FreeLibrary(module);
  return result;
}

// Reads a quoted text starting at `at` (on its opening quote); returns the
// position after the closing quote.
std::size_t Unquote(const std::string& line, std::size_t at, std::string& text) {
  for (std::size_t i = at + 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') return i + 1;
    if (c != '\\' || i + 1 >= line.size()) {
      text += c;
      continue;
    }
    char kind = line[++i];
    // Two hex digits make one byte: \xe9 gives 0xE9. The index then rests on the last digit and
    // the loop steps past it.
    if (kind == 'x' && i + 2 < line.size()) {
      text += static_cast<char>(std::strtol(line.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else if (kind == 'u') {
      std::size_t close = line.find('}', i);
      text += "\\u" + line.substr(i + 1, close - i);  // kept escaped: the tool sends ASCII
      i = close;
    } else {
      text += kind;
    }
  }
  return line.size();
}

}  // namespace

HRESULT RegisterSuiteServer(const std::string& dllPath) { return CallExport(dllPath, "DllRegisterServer"); }

HRESULT UnregisterSuiteServer() {
  // Unregistering needs no loaded server: remove what registering wrote, in
  // this process's own view, as the stand-in registers itself.
  HKEY classes = nullptr;
  LONG error = RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\CLSID", 0, KEY_ALL_ACCESS, &classes);
  if (error == ERROR_SUCCESS) {
    error = RegDeleteTreeW(classes, suite_server::kClassIdText);
    RegCloseKey(classes);
  }
  // A missing key counts as success, so unregistering twice is harmless.
  return error == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(error);
}

RecordedCall::RecordedCall(const std::string& line) {
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    std::size_t equals = line.find('=', at);
    if (equals == std::string::npos) break;
    std::string name = line.substr(at, equals - at);
    std::string value;
    if (equals + 1 < line.size() && line[equals + 1] == '"') {
      // Spaces and equals signs inside the quotes stay in the value.
      at = Unquote(line, equals + 1, value);
    } else {
      std::size_t end = line.find(' ', equals);
      if (end == std::string::npos) end = line.size();
      value = line.substr(equals + 1, end - equals - 1);
      at = end;
    }
    // If a name occurs twice in a line, the last value wins.
    m_fields[name] = value;
  }
}

std::string RecordedCall::Text(const std::string& field) const {
  auto found = m_fields.find(field);
  // A missing field reads like an empty one; Has tells them apart.
  return found == m_fields.end() ? std::string() : found->second;
}

std::uint64_t RecordedCall::Number(const std::string& field) const {
  // Base 16 with or without 0x: "10" is 16. A missing field gives 0, so a comparison with 0 does
  // not prove it was recorded.
  return std::strtoull(Text(field).c_str(), nullptr, 16);
}

std::vector<RecordedCall> ReadRecordedCalls(const std::string& logPath) {
  std::vector<RecordedCall> calls;
  std::ifstream file(logPath, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    // Binary mode keeps the carriage return, which would otherwise end up in the line's last
    // unquoted value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) calls.emplace_back(line);
  }
  return calls;
}

}  // namespace vsflip::e2e
