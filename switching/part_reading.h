#pragma once
// What each part of the machine (a setting, a setup file) holds as it
// stands, and which standard that is: what `vsflipcmd status` and `test`
// show, and what a switch reads just before it writes.

#include <array>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "settings/detect_settings.h"
#include "setupfile/setup_files.h"

namespace vsflip {

enum class PartStandard {
  Ntsc,
  Pal,
  Mixed,       // a setup file holding tokens of both standards
  Other,       // a mode text or picture format that is neither standard's
  None,        // says nothing: a setup file without tokens, a blank frame of one's own, a part not there
  Unreadable,  // a setup file that is there but cannot be read
};

inline PartStandard PartStandardOf(bool ntsc) { return ntsc ? PartStandard::Ntsc : PartStandard::Pal; }

struct SetupFileReading {
  std::string path;
  bool exists = false;
  TokenCount tokens;    // of a file that exists
  bool backup = false;  // its one-time backup is there
  PartStandard standard = PartStandard::None;  // of a file that exists only
};

struct PartsReading {
  /// The suite's common key exists: the one sign of the suite that `status`,
  /// `test` and `set` share. The recorder's driver leaves settings and setup
  /// files of its own on stations without the suite; they alone are no suite.
  bool commonKey = false;
  SettingValues settings;                          // in the order of the settings map
  std::array<PartStandard, 9> settingStandards{};  // None for a setting not found
  std::vector<SetupFileReading> setupFiles;        // empty when the Windows directory is not known

  bool Installed() const { return commonKey; }
  /// The standards of every found setting and every setup file there agree:
  /// none mixed, other or unreadable, and no two on different standards;
  /// parts that say nothing agree with every other.
  bool Agree() const;
  /// The standard the parts agree on; None when they disagree or none names one.
  PartStandard Agreed() const;
  /// The rows of found settings, and the indexes of setup files there, not
  /// on the standard `ntsc` names: a part that names no standard is on
  /// every one; mixed, other and unreadable parts are on none.
  std::vector<std::size_t> SettingsOff(bool ntsc) const;
  std::vector<std::size_t> SetupFilesOff(bool ntsc) const;
  /// The suite is there and every part found is on the standard.
  bool OnStandard(bool ntsc) const;
};

/// Opens keys for reading and files for reading only (each once); needs no
/// more rights than reading them.
PartsReading ReadParts(Registry& registry, FileSystem& files, const CodePage& codePage);

}  // namespace vsflip
