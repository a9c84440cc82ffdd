#include "console/status_command.h"

#include <memory>

#include "settings/settings_map.h"
#include "setupfile/setup_file.h"
#include "setupfile/setup_files.h"

namespace vsflip::console {

namespace {

std::vector<PartStandard> PartsThere(const StatusReport& report) {
  std::vector<PartStandard> parts;
  for (const SettingStatus& setting : report.settings) {
    if (setting.value.found) parts.push_back(setting.standard);
  }
  for (const SetupFileStatus& file : report.setupFiles) {
    if (file.exists) parts.push_back(file.standard);
  }
  return parts;
}

}  // namespace

bool StatusReport::Agree() const { return vsflip::Agree(PartsThere(*this)); }

PartStandard StatusReport::Agreed() const {
  const std::vector<PartStandard> parts = PartsThere(*this);
  if (!vsflip::Agree(parts)) return PartStandard::None;
  for (PartStandard part : parts) {
    if (part == PartStandard::Ntsc || part == PartStandard::Pal) return part;
  }
  return PartStandard::None;
}

ExitCode StatusReport::Exit() const {
  if (!Installed()) return ExitCode::NotInstalled;
  return Agree() ? ExitCode::Done : ExitCode::PartsDisagree;
}

StatusReport ReadStatus(Registry& registry, FileSystem& files, const CodePage& codePage) {
  StatusReport report;
  {
    // A key that may not be read is there all the same: the rights decide
    // what `set` may do, not whether the suite is installed.
    std::unique_ptr<RegistryKey> common;
    report.commonKey = registry.OpenForQuery(kCommonKeyPath, common) != RegStatus::NotFound;
  }
  const std::array<SettingValue, 9> values = ReadSettingValues(registry, codePage);
  for (std::size_t i = 0; i < values.size(); ++i) {
    report.settings[i].value = values[i];
    if (values[i].found) report.settings[i].standard = StandardOf(kSettingsMap[i], values[i], codePage);
  }

  std::string windowsDirectory;
  if (files.WindowsDirectory(windowsDirectory) != FileStatus::Ok) return report;
  for (const std::string& path : SetupFilePaths(windowsDirectory, codePage)) {
    SetupFileStatus file;
    file.path = path;
    file.tokens = CountTokens(files, path);
    file.exists = file.tokens.status != FileStatus::NotFound;
    if (file.exists) {
      file.standard = StandardOf(file.tokens);
      file.backup = files.Probe(path + kBackupSuffix) == FileStatus::Ok;
    }
    report.setupFiles.push_back(file);
  }
  return report;
}

}  // namespace vsflip::console
