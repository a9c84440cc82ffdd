#pragma once
// The texts of the built resource module, so the tests compare the dialog
// with what the module holds instead of with wording written twice.

#include <windows.h>

#include <string>

namespace vsflip::e2e {

class ResourceTexts {
 public:
  explicit ResourceTexts(const std::string& modulePath);
  ~ResourceTexts();
  ResourceTexts(const ResourceTexts&) = delete;
  ResourceTexts& operator=(const ResourceTexts&) = delete;

  bool Loaded() const { return m_module != nullptr; }

  /// The string `id`; empty when missing.
  std::string Text(UINT id) const;

 private:
  HMODULE m_module;
};

}  // namespace vsflip::e2e
