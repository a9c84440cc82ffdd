#include <windows.h>

#include <stdexcept>

#include "platform/win32/win32_registry.h"
#include "tests/cases/registry_lab.h"

namespace vsflip::test {
namespace {

void Check(LONG error, const char* what, const std::string& keyPath) {
  if (error != ERROR_SUCCESS) {
    throw std::runtime_error(std::string(what) + " failed with " + std::to_string(error) + " for " + keyPath);
  }
}

class Win32RegistryLab final : public RegistryLab {
 public:
  Registry& Port() override { return registry_; }

  void Clear() override {
    DeleteKey("SOFTWARE\\Orvane");
    DeleteKey("SOFTWARE\\Orvane Corporation");
  }

  void CreateKey(const std::string& keyPath) override {
    HKEY key = nullptr;
    Check(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
          "RegCreateKeyExA", keyPath);
    RegCloseKey(key);
  }

  void Put(const std::string& keyPath, const std::string& valueName, const RegValue& value) override {
    HKEY key = nullptr;
    Check(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
          "RegCreateKeyExA", keyPath);
    LONG error = RegSetValueExA(key, valueName.c_str(), 0, static_cast<DWORD>(value.type), value.data.data(),
                                static_cast<DWORD>(value.data.size()));
    RegCloseKey(key);
    Check(error, "RegSetValueExA", keyPath);
  }

  void DeleteKey(const std::string& keyPath) override {
    LONG error = RegDeleteTreeA(HKEY_LOCAL_MACHINE, keyPath.c_str());
    if (error != ERROR_FILE_NOT_FOUND) Check(error, "RegDeleteTreeA", keyPath);
  }

  bool KeyExists(const std::string& keyPath) override {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  RegValue Get(const std::string& keyPath, const std::string& valueName, bool& exists) override {
    exists = false;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    DWORD type = 0, size = 0;
    RegValue value;
    if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
      value.data.resize(size);
      if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, value.data.data(), &size) == ERROR_SUCCESS) {
        value.type = static_cast<RegType>(type);
        value.data.resize(size);
        exists = true;
      }
    }
    RegCloseKey(key);
    return exists ? value : RegValue{};
  }

 private:
  Win32Registry registry_;
};

}  // namespace

std::unique_ptr<RegistryLab> MakeRegistryLab() { return std::make_unique<Win32RegistryLab>(); }

}  // namespace vsflip::test
