#include "tools/suite-server/registration.h"

#include <string>
#include <vector>

#include "tools/suite-server/suite_server_identity.h"

namespace vsflip::suite_server {
namespace {

std::wstring ClassKeyPath() { return std::wstring(L"Software\\Classes\\CLSID\\") + kClassIdText; }

class Key {
 public:
  Key() = default;
  ~Key() {
    if (m_handle) RegCloseKey(m_handle);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  LONG Create(const std::wstring& path) {
    return RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                           nullptr, &m_handle, nullptr);
  }

  LONG SetText(const wchar_t* name, const std::wstring& text) {
    auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(m_handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
  }

 private:
  HKEY m_handle = nullptr;
};

bool ModulePath(HMODULE module, std::wstring& path) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return false;
    if (length < buffer.size()) {
      path.assign(buffer.data(), length);
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Registered, as a real server of this bitness is, in this process's own
// view only (no KEY_WOW64_* flag): the one COM reads for callers of the same
// bitness, and the one they read the server's folder from. The 64-bit build
// of the caller then finds nothing in the 32-bit view, as the 32-bit program
// finds nothing in the 64-bit one.
LONG RemoveClassKey() {
  HKEY opened = nullptr;
  LONG error = RegOpenKeyExW(HKEY_LOCAL_MACHINE, ClassKeyPath().c_str(), 0,
                             DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE, &opened);
  if (error != ERROR_SUCCESS) return error;
  error = RegDeleteTreeW(opened, nullptr);
  RegCloseKey(opened);
  if (error == ERROR_SUCCESS) error = RegDeleteKeyW(HKEY_LOCAL_MACHINE, ClassKeyPath().c_str());
  return error;
}

}  // namespace

HRESULT Register(HMODULE module) {
  std::wstring path;
  if (!ModulePath(module, path)) return HRESULT_FROM_WIN32(GetLastError());
  Key server;
  LONG error = server.Create(ClassKeyPath() + L"\\InprocServer32");
  if (error == ERROR_SUCCESS) error = server.SetText(nullptr, path);
  if (error == ERROR_SUCCESS) error = server.SetText(L"ThreadingModel", L"Apartment");
  return HRESULT_FROM_WIN32(error);
}

HRESULT Unregister() {
  const LONG error = RemoveClassKey();
  return error == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(error);
}

}  // namespace vsflip::suite_server
