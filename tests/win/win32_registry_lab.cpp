#include <windows.h>

#include <stdexcept>

#include "platform/win32/win32_registry.h"
#include "tests/cases/registry_lab.h"
#include "tests/e2e/registry_key.h"

namespace vsflip::test {
namespace {

using Key = e2e::RegistryKeyHandle;

void Check(LONG error, const char* what, const std::string& keyPath) {
  if (error != ERROR_SUCCESS) {
    throw std::runtime_error(std::string(what) + " failed with " + std::to_string(error) + " for " + keyPath);
  }
}

// Lays out and reads keys in the view the adapter uses (e2e::kSuiteView).
class Win32RegistryLab final : public RegistryLab {
 public:
  Registry& Port() override { return registry_; }

  void Clear() override {
    DeleteKey("SOFTWARE\\Orvane");
    DeleteKey("SOFTWARE\\Orvane Corporation");
  }

  void CreateKey(const std::string& keyPath) override {
    Key key;
    Check(key.Create(keyPath, KEY_ALL_ACCESS), "RegCreateKeyExA", keyPath);
  }

  void Put(const std::string& keyPath, const std::string& valueName, const RegValue& value) override {
    Key key;
    Check(key.Create(keyPath, KEY_ALL_ACCESS), "RegCreateKeyExA", keyPath);
    Check(RegSetValueExA(key.Get(), valueName.c_str(), 0, static_cast<DWORD>(value.type), value.data.data(),
                         static_cast<DWORD>(value.data.size())),
          "RegSetValueExA", keyPath);
  }

  void DeleteKey(const std::string& keyPath) override {
    LONG error = e2e::DeleteKeyTree(keyPath);
    if (error != ERROR_FILE_NOT_FOUND) Check(error, "RegDeleteTreeA", keyPath);
  }

  bool KeyExists(const std::string& keyPath) override {
    Key key;
    return key.Open(keyPath, KEY_READ) == ERROR_SUCCESS;
  }

  RegValue Get(const std::string& keyPath, const std::string& valueName, bool& exists) override {
    exists = false;
    Key key;
    if (key.Open(keyPath, KEY_READ) != ERROR_SUCCESS) return {};
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    RegValue value;
    value.data.resize(size);
    if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type, value.data.data(), &size) != ERROR_SUCCESS) {
      return {};
    }
    value.type = static_cast<RegType>(type);
    value.data.resize(size);
    exists = true;
    return value;
  }

 private:
  Win32Registry registry_;
};

}  // namespace

std::unique_ptr<RegistryLab> MakeRegistryLab() { return std::make_unique<Win32RegistryLab>(); }

}  // namespace vsflip::test
