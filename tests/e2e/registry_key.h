#pragma once
// An open registry key of the test's own, closed when it goes.

#include <windows.h>

namespace vsflip::e2e {

class RegistryKeyHandle {
 public:
  RegistryKeyHandle() = default;
  ~RegistryKeyHandle() {
    if (handle_) RegCloseKey(handle_);
  }
  RegistryKeyHandle(const RegistryKeyHandle&) = delete;
  RegistryKeyHandle& operator=(const RegistryKeyHandle&) = delete;
  HKEY* Out() { return &handle_; }
  HKEY Get() const { return handle_; }

 private:
  HKEY handle_ = nullptr;
};

}  // namespace vsflip::e2e
