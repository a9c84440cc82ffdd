#include "tests/e2e/suite_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/registry_key.h"

namespace vsflip::e2e {
namespace {

using Key = RegistryKeyHandle;

void Put(const std::string& keyPath, const std::string& valueName, DWORD type, const void* data, DWORD size) {
  Key key;
  LONG error = key.Create(keyPath, KEY_SET_VALUE);
  if (error == ERROR_SUCCESS) {
    error = RegSetValueExA(key.Get(), valueName.c_str(), 0, type, static_cast<const BYTE*>(data), size);
  }
  if (error != ERROR_SUCCESS) ADD_FAILURE() << "cannot set " << keyPath << "\\" << valueName << ": error " << error;
}

}  // namespace

void ResetSuiteKeys() {
  DeleteKey(kDriverRoot);
  DeleteKey(kSuiteRoot);
}

void DeleteKey(const std::string& keyPath) {
  LONG error = DeleteKeyTree(keyPath);
  if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) {
    ADD_FAILURE() << "cannot delete " << keyPath << ": error " << error;
  }
}

void CreateKey(const std::string& keyPath) {
  Key key;
  LONG error = key.Create(keyPath, KEY_READ);
  if (error != ERROR_SUCCESS) ADD_FAILURE() << "cannot create " << keyPath << ": error " << error;
}

void PutText(const std::string& keyPath, const std::string& valueName, const std::string& text) {
  Put(keyPath, valueName, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void PutBytes(const std::string& keyPath, const std::string& valueName, DWORD type, const std::string& bytes) {
  Put(keyPath, valueName, type, bytes.data(), static_cast<DWORD>(bytes.size()));
}

void LayOut(const std::vector<test::SuiteSetting>& settings) {
  for (const test::SuiteSetting& setting : settings) {
    Put(setting.keyPath, setting.valueName, static_cast<DWORD>(setting.value.type), setting.value.data.data(),
        static_cast<DWORD>(setting.value.data.size()));
  }
}

std::string ReadText(const std::string& keyPath, const std::string& valueName, REGSAM view) {
  Key key;
  if (key.Open(keyPath, KEY_QUERY_VALUE, view) != ERROR_SUCCESS) return {};
  DWORD size = 0;
  const char* name = valueName.empty() ? nullptr : valueName.c_str();
  if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return {};
  std::vector<char> data(size + 1);
  if (RegQueryValueExA(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  return std::string(data.data());
}

}  // namespace vsflip::e2e
