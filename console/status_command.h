#pragma once
// `status`: what each of the nine settings and three setup files holds and
// which standard it is on. Reads only.

#include <array>
#include <string>
#include <vector>

#include "console/exit_code.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "settings/setting_values.h"
#include "switching/part_standard.h"

namespace vsflip::console {

struct SettingStatus {
  SettingValue value;
  PartStandard standard = PartStandard::None;  // of a found setting only
};

struct SetupFileStatus {
  std::string path;
  bool exists = false;
  TokenCount tokens;     // of a file that exists
  bool backup = false;   // its one-time backup is there
  PartStandard standard = PartStandard::None;  // of a file that exists only
};

struct StatusReport {
  std::array<SettingStatus, 9> settings;  // in the order of the settings map
  std::vector<SetupFileStatus> setupFiles;  // empty when the Windows directory is not known
  bool commonKey = false;  // the suite's common key exists

  /// The suite's common key exists: the one sign of the suite that `status`,
  /// `test` and `set` share. The recorder's driver leaves settings and setup
  /// files of its own on stations without the suite; they alone are no suite.
  bool Installed() const { return commonKey; }
  /// The standards of every found setting and every setup file there agree.
  bool Agree() const;
  /// The standard the parts agree on; None when they disagree or none names one.
  PartStandard Agreed() const;
  /// NotInstalled without the common key; else Done or PartsDisagree.
  ExitCode Exit() const;
};

/// Opens keys for reading and files for reading only; needs no more rights
/// than reading them.
StatusReport ReadStatus(Registry& registry, FileSystem& files, const CodePage& codePage);

}  // namespace vsflip::console
