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
    if (handle_) RegCloseKey(handle_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  LONG Create(const std::wstring& path, REGSAM view) {
    return RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_SET_VALUE | view, nullptr, &handle_, nullptr);
  }

  LONG SetText(const wchar_t* name, const std::wstring& text) {
    auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(handle_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
  }

 private:
  HKEY handle_ = nullptr;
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

// COM looks the class up in the view of the creating process, the caller
// reads the server's folder in the 32-bit view, where the 32-bit suite
// registers it on 64-bit Windows: the 64-bit build of the caller needs both.
// A 32-bit system has one view, which either flag names.
constexpr REGSAM kViews[] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY};

LONG RemoveClassKey(REGSAM view) {
  HKEY opened = nullptr;
  LONG error = RegOpenKeyExW(HKEY_LOCAL_MACHINE, ClassKeyPath().c_str(), 0,
                             DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE | view, &opened);
  if (error != ERROR_SUCCESS) return error;
  error = RegDeleteTreeW(opened, nullptr);
  RegCloseKey(opened);
  if (error == ERROR_SUCCESS) error = RegDeleteKeyExW(HKEY_LOCAL_MACHINE, ClassKeyPath().c_str(), view, 0);
  return error;
}

}  // namespace

HRESULT Register(HMODULE module) {
  std::wstring path;
  if (!ModulePath(module, path)) return HRESULT_FROM_WIN32(GetLastError());
  for (REGSAM view : kViews) {
    Key server;
    LONG error = server.Create(ClassKeyPath() + L"\\InprocServer32", view);
    if (error == ERROR_SUCCESS) error = server.SetText(nullptr, path);
    if (error == ERROR_SUCCESS) error = server.SetText(L"ThreadingModel", L"Apartment");
    if (error != ERROR_SUCCESS) return HRESULT_FROM_WIN32(error);
  }
  return S_OK;
}

HRESULT Unregister() {
  for (REGSAM view : kViews) {
    LONG error = RemoveClassKey(view);
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) return HRESULT_FROM_WIN32(error);
  }
  return S_OK;
}

}  // namespace vsflip::suite_server
