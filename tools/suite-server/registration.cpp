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

  LONG Create(const std::wstring& path) {
    return RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                           nullptr, &handle_, nullptr);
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
  LONG error = RegDeleteTreeW(HKEY_LOCAL_MACHINE, ClassKeyPath().c_str());
  if (error == ERROR_FILE_NOT_FOUND) return S_OK;
  return HRESULT_FROM_WIN32(error);
}

}  // namespace vsflip::suite_server
