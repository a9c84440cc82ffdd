#include "platform/win32/win32_registry.h"

#include <windows.h>

#include <algorithm>

#include "win32/unique_handle.h"
#include "win32/wide_text.h"

namespace vsflip {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32's wide text is UTF-16");

// The types the system keeps in UTF-16; only these have a wide text form.
bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Value names are the program's own ASCII names; the wide calls take them
// converted as the ANSI calls would.
std::wstring WideName(const std::string& name) { return WideFromCodePage(CP_ACP, name); }

class Win32Key final : public RegistryKey {
 public:
  explicit Win32Key(HKEY key) : m_key(key) {}

  RegStatus Query(const std::string& valueName, void* buffer, std::uint32_t& size) override {
    DWORD bytes = size;
    LONG error = RegQueryValueExA(m_key.Get(), valueName.c_str(), nullptr, nullptr, static_cast<BYTE*>(buffer), &bytes);
    size = bytes;
    return RegStatusFromError(error);
  }

  RegStatus QueryUtf16Text(const std::string& valueName, std::u16string& text) override {
    const std::wstring name = WideName(valueName);
    for (;;) {
      DWORD type = REG_NONE;
      DWORD bytes = 0;
      LONG error = RegQueryValueExW(m_key.Get(), name.c_str(), nullptr, &type, nullptr, &bytes);
      if (error != ERROR_SUCCESS) return RegStatusFromError(error);
      std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
      bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
      error = RegQueryValueExW(m_key.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &bytes);
      if (error == ERROR_MORE_DATA) continue;  // it grew since its size was asked
      if (error != ERROR_SUCCESS) return RegStatusFromError(error);
      if (!IsTextType(type)) return RegStatus::NotFound;
      data.resize(bytes / sizeof(wchar_t));
      text.assign(data.begin(), std::find(data.begin(), data.end(), L'\0'));
      return RegStatus::Ok;
    }
  }

  RegStatus SetText(const std::string& valueName, const std::string& text) override {
    // The terminating zero is part of the stored data.
    return RegStatusFromError(RegSetValueExA(m_key.Get(), valueName.c_str(), 0, REG_SZ,
                                             reinterpret_cast<const BYTE*>(text.c_str()),
                                             static_cast<DWORD>(text.size() + 1)));
  }

  RegStatus SetUtf16Text(const std::string& valueName, const std::u16string& text) override {
    return RegStatusFromError(RegSetValueExW(m_key.Get(), WideName(valueName).c_str(), 0, REG_SZ,
                                             reinterpret_cast<const BYTE*>(text.c_str()),
                                             static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))));
  }

  RegStatus SetNumber(const std::string& valueName, std::uint32_t number) override {
    DWORD data = number;
    return RegStatusFromError(RegSetValueExA(m_key.Get(), valueName.c_str(), 0, REG_DWORD,
                                             reinterpret_cast<const BYTE*>(&data), sizeof data));
  }

 private:
  UniqueRegKey m_key;
};

// The suite and the driver are 32-bit programs and keep their settings in the
// 32-bit view of HKLM\SOFTWARE. The shipped program is 32-bit too and sees
// that view anyway; asking for it makes any other build of these sources
// read and write the same keys rather than the 64-bit view's.
constexpr REGSAM kView = KEY_WOW64_32KEY;

RegStatus Open(const std::string& keyPath, REGSAM access, std::unique_ptr<RegistryKey>& key) {
  HKEY handle = nullptr;
  LONG error = RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, access | kView, &handle);
  if (error == ERROR_SUCCESS) key = std::make_unique<Win32Key>(handle);
  return RegStatusFromError(error);
}

}  // namespace

RegStatus RegStatusFromError(long error) {
  switch (error) {
    case ERROR_SUCCESS: return RegStatus::Ok;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return RegStatus::NotFound;
    case ERROR_MORE_DATA: return RegStatus::MoreData;
    case ERROR_ACCESS_DENIED: return RegStatus::AccessDenied;
    default: return RegStatus::Failed;
  }
}

RegStatus Win32Registry::OpenForQuery(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) {
  return Open(keyPath, KEY_QUERY_VALUE, key);
}

RegStatus Win32Registry::OpenForAllAccess(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) {
  return Open(keyPath, KEY_ALL_ACCESS, key);
}

RegStatus Win32Registry::CreateForSetValue(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) {
  HKEY handle = nullptr;
  LONG error = RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_SET_VALUE | kView, nullptr, &handle, nullptr);
  if (error == ERROR_SUCCESS) key = std::make_unique<Win32Key>(handle);
  return RegStatusFromError(error);
}

}  // namespace vsflip
