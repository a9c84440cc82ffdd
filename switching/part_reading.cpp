/*
 * Takes one reading of the machine and answers questions about it. ReadParts looks for the common
 * key, reads the settings, then counts tokens in each setup file, and files a PartStandard beside
 * each part. The methods of PartsReading work on those stored results alone, so their answers
 * describe the moment of reading and do not follow later changes.
 */
#include "switching/part_reading.h"

#include <algorithm>
#include <memory>

#include "settings/settings_map.h"
#include "settings/standard.h"

namespace vsflip {
namespace {

// The four-iterator form of std::equal makes names of different length unequal instead of reading
// past the shorter one. Only A to Z are folded, so other bytes must match exactly, whatever the
// locale.
bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// A blank-frame path names a standard's blank-frame file: a Windows file
// name, so in any letter case.
PartStandard BlankFrameStandard(const std::string& path, const CodePage& codePage) {
  // The search is given the code page because in a double-byte one, such as 932, the second byte
  // of a character can have the value of a backslash, and a plain byte search could cut the name
  // there.
  const std::size_t backslash = FindLastCharacter(path, '\\', codePage);
  const std::string fileName = backslash == std::string::npos ? path : path.substr(backslash + 1);
  for (bool ntsc : {true, false}) {
    if (EqualIgnoringAsciiCase(fileName, BlankFrameFileName(ntsc))) return PartStandardOf(ntsc);
  }
  // None rather than Other, so that a user's own picture does not make the parts disagree.
  return PartStandard::None;
}

// A mode text or picture format counts exactly as a switch writes it.
PartStandard SettingStandard(const SettingRow& row, const SettingValue& value, const CodePage& codePage) {
  // Blank-frame rows must be taken out first: in the loop below, a path to the user's own picture
  // would match neither standard and come out as Other.
  if (row.keeps == DetectionKeeps::BlankFrame1 || row.keeps == DetectionKeeps::BlankFrame2) {
    return BlankFrameStandard(value.text, codePage);
  }
  for (bool ntsc : {true, false}) {
    const bool matches = row.kind == ValueKind::Number ? value.number == PictureFormatNumber(ntsc)
                                                       : value.text == StandardName(ntsc);
    if (matches) return PartStandardOf(ntsc);
  }
  return PartStandard::Other;
}

// The status comes first because counts from a failed read may be partial: 3 NTSC tokens followed
// by a failed PAL pass would otherwise pass for Ntsc. NotFound gives Unreadable too, so the caller
// asks only about files that exist.
PartStandard TokenStandard(const TokenCount& tokens) {
  if (tokens.status != FileStatus::Ok) return PartStandard::Unreadable;
  if (tokens.ntsc > 0 && tokens.pal > 0) return PartStandard::Mixed;
  if (tokens.ntsc > 0) return PartStandard::Ntsc;
  if (tokens.pal > 0) return PartStandard::Pal;
  return PartStandard::None;
}

// A part that names no standard is on every one.
bool IsOn(PartStandard part, PartStandard target) { return part == target || part == PartStandard::None; }

// Gathers the standards without their indexes, which is enough for Agree and Agreed; SettingsOff
// and SetupFilesOff walk the arrays themselves because they report positions.
std::vector<PartStandard> PartsThere(const PartsReading& reading) {
  std::vector<PartStandard> parts;
  for (std::size_t i = 0; i < reading.settings.size(); ++i) {
    if (reading.settings[i].found) parts.push_back(reading.settingStandards[i]);
  }
  for (const SetupFileReading& file : reading.setupFiles) {
    if (file.exists) parts.push_back(file.standard);
  }
  return parts;
}

// An empty list agrees, as does one holding nothing but None.
bool AgreeAmong(const std::vector<PartStandard>& parts) {
  const auto has = [&](PartStandard s) { return std::find(parts.begin(), parts.end(), s) != parts.end(); };
  if (has(PartStandard::Mixed) || has(PartStandard::Other) || has(PartStandard::Unreadable)) return false;
  return !(has(PartStandard::Ntsc) && has(PartStandard::Pal));
}

}  // namespace

bool PartsReading::Agree() const { return AgreeAmong(PartsThere(*this)); }

// Once the parts agree, Ntsc and Pal cannot both be present, so the first one met is the answer:
// None, Pal, None gives Pal. A None result has two causes, which Agree tells apart.
PartStandard PartsReading::Agreed() const {
  const std::vector<PartStandard> parts = PartsThere(*this);
  if (!AgreeAmong(parts)) return PartStandard::None;
  for (PartStandard part : parts) {
    if (part == PartStandard::Ntsc || part == PartStandard::Pal) return part;
  }
  return PartStandard::None;
}

// The numbers returned are rows of kSettingsMap, as `settings` and `settingStandards` share its
// order.
std::vector<std::size_t> PartsReading::SettingsOff(bool ntsc) const {
  std::vector<std::size_t> off;
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (settings[i].found && !IsOn(settingStandards[i], PartStandardOf(ntsc))) off.push_back(i);
  }
  return off;
}

std::vector<std::size_t> PartsReading::SetupFilesOff(bool ntsc) const {
  std::vector<std::size_t> off;
  for (std::size_t i = 0; i < setupFiles.size(); ++i) {
    if (setupFiles[i].exists && !IsOn(setupFiles[i].standard, PartStandardOf(ntsc))) off.push_back(i);
  }
  return off;
}

// Installed() is needed because both lists are also empty when nothing was found, and a machine
// without the suite would then count as being on both standards.
bool PartsReading::OnStandard(bool ntsc) const {
  return Installed() && SettingsOff(ntsc).empty() && SetupFilesOff(ntsc).empty();
}

PartsReading ReadParts(Registry& registry, FileSystem& files, const CodePage& codePage) {
  PartsReading reading;
  {
    // A key that may not be read is there all the same: the rights decide
    // what `set` may do, not whether the suite is installed.
    std::unique_ptr<RegistryKey> common;
    reading.commonKey = registry.OpenForQuery(kCommonKeyPath, common) != RegStatus::NotFound;
  }
  reading.settings = ReadSettingValues(registry, codePage);
  for (std::size_t i = 0; i < reading.settings.size(); ++i) {
    reading.settingStandards[i] = reading.settings[i].found
                                      ? SettingStandard(kSettingsMap[i], reading.settings[i], codePage)
                                      : PartStandard::None;
  }

  std::string windowsDirectory;
  // Without the Windows directory the settings read so far are still returned, and the later
  // answers rest on them alone.
  if (files.WindowsDirectory(windowsDirectory) != FileStatus::Ok) return reading;
  for (const std::string& path : SetupFilePaths(windowsDirectory, codePage)) {
    SetupFileReading file;
    file.path = path;
    file.tokens = CountTokens(files, path);
    // Any failure but NotFound counts as a file that is there, so a locked or forbidden one shows
    // up as Unreadable instead of vanishing from the reading.
    file.exists = file.tokens.status != FileStatus::NotFound;
    if (file.exists) {
      file.standard = TokenStandard(file.tokens);
      file.backup = files.Probe(path + kBackupSuffix) == FileStatus::Ok;
    }
    // Missing files are added too, with `exists` false, so indexes into `setupFiles` follow the
    // order of SetupFilePaths.
    reading.setupFiles.push_back(file);
  }
  return reading;
}

}  // namespace vsflip
