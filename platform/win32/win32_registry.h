#pragma once
// The registry port on the real HKEY_LOCAL_MACHINE, in its 32-bit view.

#include "platform/registry.h"

namespace vsflip {

class Win32Registry final : public Registry {
 public:
  RegStatus OpenForQuery(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) override;
  RegStatus OpenForAllAccess(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) override;
  RegStatus CreateForSetValue(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) override;
};

/// Maps a Win32 error code onto the port's statuses.
RegStatus RegStatusFromError(long error);

}  // namespace vsflip
