#pragma once
// Damaged copies of the resource module, as a half-translated or broken
// install would ship it: one resource taken out of a copy of the built
// module with the system's own resource-update calls, in every language the
// module has it in, so no language fallback can bring it back.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace vsflip::e2e {

/// A module file mapped for reading its resources only, none of its code
/// run; unmapped when it goes. Get() is nullptr when the file cannot be mapped.
class ResourceImage {
 public:
  explicit ResourceImage(const std::string& path);
  ~ResourceImage();
  ResourceImage(const ResourceImage&) = delete;
  ResourceImage& operator=(const ResourceImage&) = delete;
  HMODULE Get() const { return m_module; }

 private:
  HMODULE m_module;
};

/// Removes resource `id` of `type` from the module file at `path`, in every
/// language it is there in. Fails when it is in none.
::testing::AssertionResult RemoveResource(const std::string& path, LPCSTR type, WORD id);

/// Empties string `id` in every language of its string block, leaving the
/// other fifteen strings of the block as they were. Fails when the module
/// has no such block or a block is not well formed.
::testing::AssertionResult RemoveString(const std::string& path, UINT id);

}  // namespace vsflip::e2e
