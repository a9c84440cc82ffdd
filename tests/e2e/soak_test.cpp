// Many switches in a row through the real program, each under faults drawn
// at random: setup files held open, read-only, in a missing INF folder, on a
// full disk or with a folder where their backup belongs; settings stored in
// another type or too long to be read; keys deleted while the dialog is open.
// After every step: each setup file is there with either its old text or
// the new one (the new one whenever nothing stood in its way), each backup
// still holds the file from before the first switch, no temporary file is
// left, and every setting that could be read holds the chosen standard in
// its own type.
//
// VSFLIP_SOAK_STEPS sets the number of switches, VSFLIP_SOAK_SEED repeats
// a run (each run prints its seed). Runs in the faults prefix (faults.sh).

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/cases/suite_keys.h"
#include "tests/e2e/file_faults.h"
#include "tests/e2e/setup_files.h"
#include "tests/e2e/suite_registry.h"
#include "tests/e2e/switching.h"

namespace vsflip::e2e {
namespace {

using namespace vsflip::test;

constexpr char kBackup[] = ".VSTGL-BK";
constexpr char kTemp[] = ".tempfile";
constexpr unsigned kDefaultSteps = 150;

unsigned FromEnvironment(const char* name, unsigned fallback) {
  std::optional<std::string> text = GetVariable(name);
  return text && !text->empty() ? static_cast<unsigned>(std::strtoul(text->c_str(), nullptr, 10)) : fallback;
}

// A setting the program reads, with what it holds in a suite set to a standard.
struct ReadSetting {
  const char* keyPath;
  const char* valueName;
  bool number;
  bool mayBeTooLong;  // row 5's path too long would also leave VideoMode beside it unwritten
};

const ReadSetting kReadSettings[] = {
    {kDvcr, "VidFormat", false, true},         {kCommon, "VideoMode", false, true},
    {kQuesso2, "BlankFrameFile", false, true}, {kBramel2, "PictureFormat", true, true},
    {kQuesso1, "BlankFrameFile", false, false}, {kBramel1, "PictureFormat", true, true},
    {kTirrow, "VideoMode", false, true},       {kPellam, "VideoMode", false, true},
    {kKorrin, "VideoMode", false, true},
};

enum class Damage { None, OtherType, TooLong };

// The setting's bytes in another type the program still reads, or too long
// for its buffer.
StoredValue Damaged(const ReadSetting& setting, const StoredValue& sound, Damage damage) {
  if (damage == Damage::OtherType) return {static_cast<DWORD>(setting.number ? REG_BINARY : REG_EXPAND_SZ), sound.data};
  if (setting.number) return {REG_QWORD, sound.data + std::string(4, '\0')};
  return {REG_SZ, sound.data.substr(0, sound.data.size() - 1) + std::string(300, ' ') + '\0'};
}

bool KeyIsBelow(const std::string& key, const std::string& deleted) {
  return key == deleted || key.rfind(deleted + "\\", 0) == 0;
}

class Soak : public SwitchingTest {
 protected:
  void TearDown() override {
    std::cout << "soak: faults laid:";
    for (const auto& [fault, count] : m_tally) std::cout << " " << fault << " " << count << ";";
    std::cout << std::endl;
    SwitchingTest::TearDown();
  }

  std::mt19937 m_random;
  std::map<std::string, int> m_tally;

  bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }
  std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random); }
};

TEST_F(Soak, ManySwitchesUnderRandomFaults) {
  ASSERT_TRUE(m_endSessionWatch.Watching());
  const unsigned seed = FromEnvironment("VSFLIP_SOAK_SEED", std::random_device{}());
  const unsigned steps = FromEnvironment("VSFLIP_SOAK_STEPS", kDefaultSteps);
  std::cout << "soak: " << steps << " switches, VSFLIP_SOAK_SEED=" << seed << std::endl;
  SCOPED_TRACE("VSFLIP_SOAK_SEED=" + std::to_string(seed));
  m_random.seed(seed);

  const std::string optionsFolder = WindowsDirectory() + "\\Options";
  const std::string infFolder = WindowsDirectory() + "\\inf";
  const bool diskCanFill = FullVolume::SmallVolumeAt(optionsFolder).has_value();
  if (!diskCanFill) std::cout << "soak: no small volume at " << optionsFolder << ", so no full disk" << std::endl;

  LayOutPalSuite();
  LayOutOriginalSetupFiles();
  const std::vector<std::string> paths = SetupFilePaths();
  bool ntsc = false;

  for (unsigned step = 1; step <= steps && !HasFatalFailure(); ++step) {
    const bool chosen = Chance(0.75) ? !ntsc : ntsc;
    std::ostringstream story;
    story << "step " << step << ": " << (ntsc ? "NTSC" : "PAL") << " to " << (chosen ? "NTSC" : "PAL");

    // Settings damaged before the run.
    Values expected = SwitchedSuite(chosen);
    const Values before = SwitchedSuite(ntsc);
    bool commonUnreadable = false;
    std::vector<std::string> unreadable;
    for (const ReadSetting& setting : kReadSettings) {
      if (!Chance(0.1)) continue;
      const Damage damage = setting.mayBeTooLong && Chance(0.5) ? Damage::TooLong : Damage::OtherType;
      const std::string name = Setting(setting.keyPath, setting.valueName);
      const StoredValue value = Damaged(setting, before.at(name), damage);
      PutBytes(setting.keyPath, setting.valueName, value.type, value.data);
      story << "; " << name << (damage == Damage::TooLong ? " too long" : " of another type");
      ++m_tally[damage == Damage::TooLong ? "value too long" : "value of another type"];
      if (damage == Damage::TooLong) {
        expected[name] = value;
        unreadable.push_back(name);
        if (setting.keyPath == std::string(kCommon)) commonUnreadable = true;
      }
    }
    // A key deleted while the dialog is open: what was read is written back,
    // what could not be read is gone with it.
    std::string deletedKey;
    if (Chance(0.2)) {
      const std::size_t which = Pick(std::size(kReadSettings) + 1);
      deletedKey = which < std::size(kReadSettings) ? kReadSettings[which].keyPath : kSuiteRoot;
      story << "; " << deletedKey << " deleted before OK";
      ++m_tally["key deleted"];
      for (const std::string& name : unreadable) {
        if (KeyIsBelow(name.substr(0, name.rfind('\\')), deletedKey)) expected.erase(name);
      }
    }

    // Faults on the files, each undone at the end of the step.
    std::vector<std::string> bytesBefore;
    for (const std::string& path : paths) bytesBefore.push_back(FileBytes(path).value_or("<missing>"));
    std::vector<bool> mustSwitch(paths.size(), true), mayKeep(paths.size(), false);
    std::vector<std::unique_ptr<HeldOpenFile>> held;
    std::vector<std::unique_ptr<ReadOnlyFile>> readOnly;
    std::vector<std::unique_ptr<FolderInTheWay>> folders;
    std::unique_ptr<FolderMovedAway> infAway;
    std::unique_ptr<FullVolume> fullDisk;
    if (Chance(0.1)) {
      infAway = std::make_unique<FolderMovedAway>(infFolder);
      story << "; INF folder missing";
      ++m_tally["INF folder missing"];
      mustSwitch[0] = mustSwitch[1] = false;
    }
    for (std::size_t k = 0; k < paths.size(); ++k) {
      if (infAway && k < 2) continue;
      // A backup is made only once, so a folder can stand in its place only
      // until then: that chance is taken often.
      if (!FileBytes(paths[k] + kBackup) && Chance(0.5)) {
        folders.push_back(std::make_unique<FolderInTheWay>(paths[k] + kBackup));
        story << "; folder where backup " << k + 1 << " belongs";
        ++m_tally["folder at backup"];
        mustSwitch[k] = false;
      } else if (Chance(0.12)) {
        held.push_back(std::make_unique<HeldOpenFile>(paths[k]));
        story << "; file " << k + 1 << " held open";
        ++m_tally["file held open"];
        mustSwitch[k] = false;
      } else if (Chance(0.12)) {
        readOnly.push_back(std::make_unique<ReadOnlyFile>(paths[k]));
        story << "; file " << k + 1 << " read-only";
        ++m_tally["file read-only"];
        mustSwitch[k] = false;
      }
    }
    if (diskCanFill && mustSwitch[2] && Chance(0.25)) {
      const ULONGLONG leftFree = 4096 * Pick(3);
      fullDisk = std::make_unique<FullVolume>(optionsFolder, leftFree);
      story << "; " << leftFree << " bytes free for file 3";
      ++m_tally["disk full"];
      mustSwitch[2] = false;
      mayKeep[2] = true;
    }
    SCOPED_TRACE(story.str());

    WarnedParts warned;
    ASSERT_NO_FATAL_FAILURE(Switch(
        commonUnreadable || ntsc ? IDC_RADIO_NTSC : IDC_RADIO_PAL, chosen ? IDC_RADIO_NTSC : IDC_RADIO_PAL, {},
        [&] {
          if (!deletedKey.empty()) DeleteKey(deletedKey);
        },
        &warned));
    // The warning names each setup file that was there and kept its text,
    // and nothing else: every setting that could be read was written.
    std::set<std::string> named;
    for (const std::string& line : warned) named.insert(line.substr(0, line.find(": ")));
    for (std::size_t k = 0; k < paths.size(); ++k) {
      // The warning names a setup file by its path under the Windows folder,
      // since two of them share a file name.
      const std::string name = paths[k].substr(WindowsDirectory().size() + 1);
      if (mayKeep[k]) {
        named.erase(name);
      } else if (!mustSwitch[k] && !(infAway && k < 2)) {
        EXPECT_EQ(named.erase(name), 1u) << name << " is not named in the warning";
      }
    }
    EXPECT_TRUE(named.empty()) << "named but switched: " << *named.begin();
    for (const auto& file : readOnly) EXPECT_TRUE(file->ReadOnly());
    for (const auto& folder : folders) EXPECT_TRUE(folder->Intact());
    held.clear();
    readOnly.clear();
    folders.clear();
    infAway.reset();
    fullDisk.reset();

    EXPECT_EQ(SuiteValues(), expected);
    for (std::size_t k = 0; k < paths.size(); ++k) {
      SCOPED_TRACE("file " + std::to_string(k + 1));
      const std::optional<std::string> bytes = FileBytes(paths[k]);
      ASSERT_TRUE(bytes.has_value()) << "the setup file is gone";
      const std::string switched = SwitchedSetupText(k + 1, chosen);
      if (mustSwitch[k]) {
        EXPECT_EQ(*bytes, switched);
      } else if (mayKeep[k]) {
        EXPECT_TRUE(*bytes == bytesBefore[k] || *bytes == switched) << *bytes;
        if (*bytes != switched) ++m_tally["disk full kept file 3"];
      } else {
        EXPECT_EQ(*bytes, bytesBefore[k]);
      }
      const std::optional<std::string> backup = FileBytes(paths[k] + kBackup);
      if (backup) {
        EXPECT_EQ(*backup, OriginalSetupText(k + 1)) << "the backup is not the first text";
      } else {
        EXPECT_EQ(*bytes, OriginalSetupText(k + 1)) << "rewritten without a backup";
      }
      EXPECT_EQ(GetFileAttributesA((paths[k] + kTemp).c_str()), INVALID_FILE_ATTRIBUTES);
    }

    // The next step starts from a sound suite set to the chosen standard.
    for (const ReadSetting& setting : kReadSettings) {
      const StoredValue sound = SwitchedSuite(chosen).at(Setting(setting.keyPath, setting.valueName));
      PutBytes(setting.keyPath, setting.valueName, sound.type, sound.data);
    }
    ntsc = chosen;
  }
}

}  // namespace
}  // namespace vsflip::e2e
