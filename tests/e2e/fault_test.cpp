// Faults met while the real program switches a PAL suite to NTSC through its
// windows. Whatever fails, no setting and no setup file is lost or left half
// written: a setup file that cannot be rewritten keeps its text (and its
// one-time backup, if it has one, stays the original), every other setup
// file and every setting found at the start are switched, and no temporary
// file is left. A warning names each setup file left on the old standard and
// why; then the program asks about the restart as after any switch.
//
// These run in a prefix of their own (faults.sh): they move Windows folders
// aside and fill a small volume mounted under the Windows directory.

#include <memory>
#include <optional>
#include <string>
#include <thread>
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
using namespace std::string_literals;

constexpr char kBackup[] = ".VSTGL-BK";

class Faults : public SwitchingTest {
 protected:
  void SetUp() override {
    SwitchingTest::SetUp();
    ASSERT_TRUE(m_endSessionWatch.Watching());
    LayOutPalSuite();
    LayOutOriginalSetupFiles();
  }

  /// The parts the warning named; none when no warning came.
  [[nodiscard]] WarnedParts SwitchToNtsc(const std::function<void()>& beforeOk = {}) {
    WarnedParts warned;
    Switch(IDC_RADIO_PAL, IDC_RADIO_NTSC, {}, beforeOk, &warned);
    return warned;
  }

  // A switch to NTSC with setup file `index` (0 to 2) left with its text;
  // `backupMade` tells whether its backup was made before the rewrite failed.
  Files SwitchedButOne(std::size_t index, bool backupMade) const {
    Files files = SwitchedSetupFiles(true);
    const std::string path = m_paths[index];
    files[path] = OriginalSetupText(index + 1);
    if (!backupMade) files.erase(path + kBackup);
    return files;
  }

  const std::vector<std::string> m_paths = SetupFilePaths();
};

// The volume at C:\<Windows>\Options, where the third setup file lives; the
// prefix of these tests has a small one of its own mounted there.
std::string OptionsFolder() { return WindowsDirectory() + "\\Options"; }

// One token on each of many short lines: the rewrite makes each line two
// bytes longer ("NTSC", CR LF), so the new text is about a tenth longer.
std::string LargeSetupText(const std::string& token, const std::string& lineEnd) {
  std::string text;
  for (int line = 0; line < 6000; ++line) text += "HKR,,Mode,," + token + lineEnd;
  return text;
}

ULONGLONG PagesFor(std::size_t bytes) { return (bytes + 4095) / 4096 * 4096; }

TEST_F(Faults, DiskFullWhileTheTemporaryFileIsWritten) {
  if (!FullVolume::SmallVolumeAt(OptionsFolder())) {
    GTEST_SKIP() << "no small volume at " << OptionsFolder() << " (faults.sh mounts one when run as root)";
  }
  const std::string original = LargeSetupText("\"PAL\"", "\n");
  const std::string switched = LargeSetupText("\"NTSC\"", "\r\n");
  WriteSetupFile(m_paths[2], original);
  Files expected = SwitchedSetupFiles(true);
  expected[m_paths[2]] = original;
  expected[m_paths[2] + kBackup] = original;
  {
    // Room for the backup and a page more, not for the longer new text.
    FullVolume full(OptionsFolder(), PagesFor(original.size()) + 4096);
    ASSERT_TRUE(full.Full());
    WarnedParts warned;
    ASSERT_NO_FATAL_FAILURE(warned = SwitchToNtsc());
    EXPECT_EQ(warned, WarnedParts{WarnedPart(m_paths[2], IDS_REASON_NOT_WRITTEN)});
    EXPECT_EQ(ReadSetupFiles(), expected);
    EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
  }
  // With room again the next switch rewrites it, and the backup stays.
  ASSERT_NO_FATAL_FAILURE(Switch(IDC_RADIO_NTSC, IDC_RADIO_NTSC));
  expected[m_paths[2]] = switched;
  EXPECT_EQ(ReadSetupFiles(), expected);
}

TEST_F(Faults, ReadOnlySetupFile) {
  ReadOnlyFile readOnly(m_paths[0]);
  WarnedParts warned;
  ASSERT_NO_FATAL_FAILURE(warned = SwitchToNtsc());
  EXPECT_EQ(warned, WarnedParts{WarnedPart(m_paths[0], IDS_REASON_READ_ONLY)});
  // The backup is made before the rewrite is refused.
  EXPECT_EQ(ReadSetupFiles(), SwitchedButOne(0, true));
  EXPECT_TRUE(readOnly.ReadOnly());
  EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
}

// Held for the whole run, far longer than the program waits for it.
TEST_F(Faults, SetupFileHeldOpenByAnotherProgram) {
  {
    HeldOpenFile held(m_paths[1]);
    ASSERT_TRUE(held.Held());
    WarnedParts warned;
    ASSERT_NO_FATAL_FAILURE(warned = SwitchToNtsc());
    EXPECT_EQ(warned, WarnedParts{WarnedPart(m_paths[1], IDS_REASON_IN_USE)});
  }
  EXPECT_EQ(ReadSetupFiles(), SwitchedButOne(1, false));
  EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
}

// Held from before OK until a moment after it, as a virus scanner might:
// the program waits for it and switches it with the others. A holder that
// lets others read the file (as scanners do) makes Windows refuse the
// replace with access denied rather than a sharing violation.
struct MomentaryHold {
  const char* name;
  DWORD sharing;
  DWORD releasedAfterOkMs;
};

void PrintTo(const MomentaryHold& hold, std::ostream* out) { *out << hold.name; }

class HeldForAMoment : public Faults, public ::testing::WithParamInterface<MomentaryHold> {};

TEST_P(HeldForAMoment, IsWaitedForAndSwitched) {
  auto held = std::make_unique<HeldOpenFile>(m_paths[0], GetParam().sharing);
  ASSERT_TRUE(held->Held());
  std::thread release;
  struct Joined {
    std::thread& thread;
    ~Joined() {
      if (thread.joinable()) thread.join();
    }
  } joined{release};
  WarnedParts warned;
  ASSERT_NO_FATAL_FAILURE(warned = SwitchToNtsc([&] {
    release = std::thread([&] {
      Sleep(GetParam().releasedAfterOkMs);
      held.reset();
    });
  }));
  EXPECT_EQ(warned, WarnedParts{});
  EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(true));
  EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
}

INSTANTIATE_TEST_SUITE_P(Faults, HeldForAMoment,
                         ::testing::Values(MomentaryHold{"WithoutSharing", 0, 300},
                                           MomentaryHold{"WithReadSharing", FILE_SHARE_READ, 700}),
                         [](const ::testing::TestParamInfo<MomentaryHold>& row) { return std::string(row.param.name); });

// The first two setup files live in the INF folder; with it gone they are
// missing, and the program creates neither the folder nor the files.
TEST_F(Faults, InfFolderMissing) {
  const std::string infFolder = WindowsDirectory() + "\\inf";
  {
    FolderMovedAway away(infFolder);
    ASSERT_TRUE(away.Away());
    WarnedParts warned;
    ASSERT_NO_FATAL_FAILURE(warned = SwitchToNtsc());
    EXPECT_EQ(warned, WarnedParts{}) << "a missing setup file is nothing left behind";
    EXPECT_EQ(GetFileAttributesA(infFolder.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FileBytes(m_paths[2]), SwitchedSetupText(3, true));
    EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
  }
  // What was in the folder is as it was.
  Files expected = SwitchedButOne(0, false);
  expected[m_paths[1]] = OriginalSetupText(2);
  expected.erase(m_paths[1] + kBackup);
  EXPECT_EQ(ReadSetupFiles(), expected);
}

// Without a backup the original text would be lost for good; the file
// waits until its backup can be made.
TEST_F(Faults, FolderWhereTheBackupBelongs) {
  FolderInTheWay folder(m_paths[0] + kBackup);
  WarnedParts warned;
  ASSERT_NO_FATAL_FAILURE(warned = SwitchToNtsc());
  EXPECT_EQ(warned, WarnedParts{WarnedPart(m_paths[0], IDS_REASON_NOT_WRITTEN)});
  EXPECT_TRUE(folder.Intact());
  EXPECT_EQ(ReadSetupFiles(), SwitchedButOne(0, false));
  EXPECT_EQ(SuiteValues(), SwitchedSuite(true));
}

// OK writes exactly what was found when the dialog opened. The keys found
// then are written even when they have gone meanwhile: each is created
// again. Keys that appeared meanwhile (a component of the suite installed
// while the dialog was open) are left as they are: the Tirrow key keeps its
// PAL, and the older motion component's key gets no VideoMode.
TEST_F(Faults, KeysChangedBetweenOpeningTheDialogAndOk) {
  DeleteKey(kTirrow);
  DeleteKey(kQuesso1);
  ASSERT_NO_FATAL_FAILURE(Switch(IDC_RADIO_PAL, IDC_RADIO_NTSC, {}, [] {
    ResetSuiteKeys();
    PutText(kTirrow, "VideoMode", "PAL");
    PutText(kQuesso1, "BlankFrameFile", "D:\\Old Suite\\custom.rdv");
  }));
  Values expected = SwitchedSuite(true);
  expected[Setting(kTirrow, "VideoMode")] = TextValue("PAL");
  expected[Setting(kQuesso1, "BlankFrameFile")] = TextValue("D:\\Old Suite\\custom.rdv");
  expected.erase(Setting(kQuesso1, "VideoMode"));
  EXPECT_EQ(SuiteValues(), expected);
  EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(true));
}

// A setting whose key cannot be made again: the driver's key went between
// opening the dialog and OK, and its parent came back as a volatile key,
// under which Windows refuses to create a lasting one. The warning names the
// setting by key and value; every other part is switched.
TEST_F(Faults, SettingThatCannotBeWritten) {
  WarnedParts warned;
  ASSERT_NO_FATAL_FAILURE(warned = SwitchToNtsc([] {
    DeleteKey(kDriverRoot);
    HKEY key = nullptr;
    const LONG error = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kDriverRoot, 0, nullptr, REG_OPTION_VOLATILE,
                                       KEY_ALL_ACCESS | kSuiteView, nullptr, &key, nullptr);
    UniqueRegKey volatileRoot(error == ERROR_SUCCESS ? key : nullptr);
    ASSERT_EQ(error, ERROR_SUCCESS);
  }));
  EXPECT_EQ(warned, WarnedParts{"HKEY_LOCAL_MACHINE\\"s + kDvcr + ", VidFormat: " + m_texts.Text(IDS_REASON_NOT_WRITTEN)});
  Values expected = SwitchedSuite(true);
  expected.erase(Setting(kDvcr, "VidFormat"));
  EXPECT_EQ(SuiteValues(), expected);
  EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(true));
}

// ---------------------------------------------------------------- damaged values

// One setting of the PAL suite stored in a type it should not have, or too
// long for the program's buffer (256 bytes for text, 4 for a number).
struct DamagedValue {
  std::string name;
  const char* keyPath;
  const char* valueName;
  DWORD type;
  std::string bytes;
  int shownButton;                         // the standard the dialog opens with
  std::optional<StoredValue> afterSwitch;  // nothing: not found, so left as it is
};

void PrintTo(const DamagedValue& row, std::ostream* out) { *out << row.name; }

class DamagedValues : public Faults, public ::testing::WithParamInterface<DamagedValue> {};

TEST_P(DamagedValues, FoundOnesAreWrittenInTheirTypeOthersLeftAsTheyAre) {
  const DamagedValue& row = GetParam();
  PutBytes(row.keyPath, row.valueName, row.type, row.bytes);
  Values expected = SwitchedSuite(true);
  expected[Setting(row.keyPath, row.valueName)] = row.afterSwitch.value_or(StoredValue{row.type, row.bytes});

  ASSERT_NO_FATAL_FAILURE(Switch(row.shownButton, IDC_RADIO_NTSC));
  EXPECT_EQ(SuiteValues(), expected);
  EXPECT_EQ(ReadSetupFiles(), SwitchedSetupFiles(true));
}

// The type of a value is not looked at: its bytes up to the first zero are
// its text.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedValues,
    ::testing::Values(
        DamagedValue{"DriverSettingAsBinary", kDvcr, "VidFormat", REG_BINARY, "PAL", IDC_RADIO_PAL, TextValue("NTSC")},
        DamagedValue{"CommonModeAsExpandableText", kCommon, "VideoMode", REG_EXPAND_SZ, "PAL\0"s, IDC_RADIO_PAL,
                     TextValue("NTSC")},
        DamagedValue{"CommonModeTooLong", kCommon, "VideoMode", REG_SZ, "PAL" + std::string(300, ' ') + '\0',
                     IDC_RADIO_NTSC, std::nullopt},
        DamagedValue{"CommonModeFillingItsBufferWithoutZero", kCommon, "VideoMode", REG_BINARY, std::string(256, 'P'),
                     IDC_RADIO_NTSC, TextValue("NTSC")},
        DamagedValue{"PictureFormatAsQword", kBramel2, "PictureFormat", REG_QWORD, "\1\0\0\0\0\0\0\0"s, IDC_RADIO_PAL,
                     std::nullopt},
        DamagedValue{"PictureFormatAsText", kBramel1, "PictureFormat", REG_SZ, "1\0"s, IDC_RADIO_PAL, NumberValue(0)},
        DamagedValue{"BlankFrameFileTooLong", kQuesso2, "BlankFrameFile", REG_SZ,
                     "C:\\" + std::string(300, 'd') + "\\blank.rdv.pal\0"s, IDC_RADIO_PAL, std::nullopt},
        // The text of a number without a backslash: the path becomes the bare file name.
        DamagedValue{"BlankFrameFileAsNumber", kQuesso1, "BlankFrameFile", REG_DWORD, "\5\0\0\0"s, IDC_RADIO_PAL,
                     TextValue("blank.rdv.ntsc")}),
    RowName<DamagedValue>);

}  // namespace
}  // namespace vsflip::e2e
