/*
 * Formats each call or object release as one text line and appends it to the file an environment
 * variable names. The path is looked up first, and without one nothing is formatted or written.
 * The file is opened and closed again for each line, so callers share no state here except the
 * file itself.
 */
#include "tools/suite-server/call_log.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/suite-server/suite_server_identity.h"

namespace vsflip::suite_server {
namespace {

std::string Hex(std::uint64_t value) {
  // The longest result is 0x, 16 digits and the terminator, 19 characters in all. Signed values
  // are cast to 32 bits by the callers, so -1 reads 0xffffffff instead of 16 digits.
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

// Keeps the line one line and ASCII whatever the caller sent, so that a
// wrong or truncated text shows up as such.
std::string Quoted(const wchar_t* text, UINT length) {
  std::string quoted = "\"";
  // Runs by length, not to a terminator, so an embedded null shows as \x00.
  for (UINT i = 0; i < length; ++i) {
    wchar_t c = text[i];
    char escape[16];
    if (c == L'"' || c == L'\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      quoted += static_cast<char>(c);
    } else if (c < 0x100) {
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
      quoted += escape;
    } else {
      std::snprintf(escape, sizeof escape, "\\u{%04x}", static_cast<unsigned>(c));
      quoted += escape;
    }
  }
  return quoted + "\"";
}

std::string Argument(unsigned position, const VARIANT& value) {
  std::string name = "arg" + std::to_string(position);
  std::string field = name + ".vt=" + Hex(value.vt);
  if (value.vt == VT_I4) {
    field += " " + name + "=" + Hex(static_cast<std::uint32_t>(value.lVal));
  } else if (value.vt == VT_BSTR) {
    // A null BSTR is a valid empty string, and SysStringLen gives 0 for it.
    const wchar_t* text = value.bstrVal ? value.bstrVal : L"";
    field += " " + name + "=" + Quoted(text, SysStringLen(value.bstrVal));
  }
  return field;
}

std::wstring LogPath() {
  DWORD size = GetEnvironmentVariableW(kLogVariable, nullptr, 0);
  if (size == 0) return {};
  std::vector<wchar_t> path(size);
  DWORD length = GetEnvironmentVariableW(kLogVariable, path.data(), size);
  // On success the length excludes the terminator and is below `size`; a value that grew between
  // the calls gives `size` or more. A variable set to nothing gives 0 and also turns recording
  // off.
  if (length == 0 || length >= size) return {};
  return std::wstring(path.data(), length);
}

class AppendFile {
 public:
  // Append access without general write access puts each write at the file's current end, and
  // sharing lets other callers write and a test read meanwhile.
  explicit AppendFile(const std::wstring& path)
      : m_handle(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~AppendFile() {
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
  }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  void Write(const std::string& text) {
    if (m_handle == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(m_handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }

 private:
  HANDLE m_handle;
};

}  // namespace

void RecordCall(DISPID dispId, WORD flags, const DISPPARAMS& params, HRESULT result) {
  std::wstring path = LogPath();
  if (path.empty()) return;

  std::string line = "dispid=" + Hex(static_cast<std::uint32_t>(dispId)) + " flags=" + Hex(flags) +
                     " args=" + Hex(params.cArgs) + " named=" + Hex(params.cNamedArgs);
  // With three arguments, arg1 is rgvarg[2] and arg3 is rgvarg[0]. A null rgvarg still leaves the
  // claimed count in the line.
  for (UINT i = 0; i < params.cArgs && params.rgvarg; ++i) {
    line += " " + Argument(i + 1, params.rgvarg[params.cArgs - 1 - i]);
  }
  line += " module=" + Hex(reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr)));
  line += " process=" + Hex(GetCurrentProcessId());
  line += " thread=" + Hex(GetCurrentThreadId());
  line += " result=" + Hex(static_cast<std::uint32_t>(result));
  // One write per line, so lines of concurrent callers never interleave.
  AppendFile(path).Write(line + "\r\n");
}

void RecordRelease(DWORD partError) {
  std::wstring path = LogPath();
  if (path.empty()) return;
  const std::string line = "released=0x1 partError=" + Hex(partError) + " process=" + Hex(GetCurrentProcessId()) +
                           " thread=" + Hex(GetCurrentThreadId());
  AppendFile(path).Write(line + "\r\n");
}

}  // namespace vsflip::suite_server
