#include "settings/suite_access.h"

#include <memory>

#include "settings/settings_map.h"

namespace vsflip {

RegStatus CheckSuiteSettingsAccess(Registry& registry) {
  std::unique_ptr<RegistryKey> key;
  return registry.OpenForAllAccess(kCommonKeyPath, key);
}

}  // namespace vsflip
