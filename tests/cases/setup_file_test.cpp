// Rewriting the driver's three setup files on real files: the host runs it
// in a temporary folder, the Windows tests in the Windows directory of a
// throwaway Wine prefix.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "setupfile/rewrite_text.h"
#include "setupfile/setup_file.h"
#include "setupfile/setup_files.h"
#include "tests/cases/file_lab.h"
#include "tests/cases/setup_file_printers.h"
#include "tests/doubles/faulty_file_system.h"
#include "tests/doubles/stand_in_code_pages.h"

namespace vsflip::test {
namespace {

using namespace std::string_literals;

// Checks the switch between the quoted tokens "PAL" and "NTSC" in the driver's setup files by
// laying out texts, running the patch and comparing what is stored afterwards byte for byte. A
// fixture owns a file lab and the three paths derived from its Windows directory; tests put a text
// at those paths, patch through the lab's port, then read the file, its backup and its temporary
// name back from the lab. The flag handed to the patch calls picks the direction: true turns PAL
// into NTSC, false the reverse. Where the calls themselves matter, a FaultyFileSystem is put
// around the port as a recorder.
const std::string kPalInf =
    "[Version]\r\nSignature=\"$CHICAGO$\"\r\n[Strings]\r\nVideoStandard=\"PAL\"\r\n"
    "Modes=\"PAL\",\"PAL\" ; \"pal\" PAL \"PALM\"\r\n\"PAL\"";
// The two texts must stay exact images of each other, since tests switch in both directions and
// compare whole files. Only the token with its quotes and in capitals differs: "pal", a bare PAL
// and "PALM" are the same in both. The last token ends the file without a line break, so a match
// at the very end is covered too.
const std::string kNtscInf =
    "[Version]\r\nSignature=\"$CHICAGO$\"\r\n[Strings]\r\nVideoStandard=\"NTSC\"\r\n"
    "Modes=\"NTSC\",\"NTSC\" ; \"pal\" PAL \"PALM\"\r\n\"NTSC\"";

// Without a backslash, Folder and Name both return the whole path: substr takes npos as "to the
// end", and npos + 1 wraps to 0.
std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }
std::string Name(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

class SetupFiles : public ::testing::Test {
 protected:
  // The paths come from the lab's own Windows directory, so the lab has to exist first. EXPECT is
  // used because ASSERT returns from the function, which a constructor does not allow.
  explicit SetupFiles(bool atDriveRoot = false) : m_lab(MakeFileLab(atDriveRoot)) {
    std::string windowsDirectory;
    EXPECT_EQ(m_lab->Port().WindowsDirectory(windowsDirectory), FileStatus::Ok);
    m_paths = SetupFilePaths(windowsDirectory, kWesternCodePage);
  }

  std::string Get(const std::string& path) {
    bool exists = false;
    std::string bytes = m_lab->Get(path, exists);
    // The marker keeps an absent file apart from an empty one, which one of the text cases expects
    // to stay empty.
    return exists ? bytes : "<missing>";
  }

  bool Exists(const std::string& path) {
    bool exists = false;
    m_lab->Get(path, exists);
    return exists;
  }

  /// The names in the setup file's folder that were not there before.
  std::set<std::string> Added(const std::set<std::string>& before, const std::string& path) {
    std::set<std::string> added;
    for (const std::string& name : m_lab->List(Folder(path))) {
      if (!before.count(name)) added.insert(name);
    }
    return added;
  }

  std::unique_ptr<FileLab> m_lab;
  std::array<std::string, 3> m_paths;
  WaitsForOthers m_waits;
};

TEST(SetupFilePaths, FollowTheWindowsDirectory) {
  auto paths = SetupFilePaths("C:\\WINDOWS", kWesternCodePage);
  EXPECT_EQ(paths[0], "C:\\WINDOWS\\INF\\ORVANEDVCR.INF");
  EXPECT_EQ(paths[0] + kBackupSuffix, "C:\\WINDOWS\\INF\\ORVANEDVCR.INF.VSTGL-BK");
  EXPECT_EQ(paths[1], "C:\\WINDOWS\\INF\\Other\\Orvane CorporationORVANEDVCR.INF");
  EXPECT_EQ(paths[2], "C:\\WINDOWS\\Options\\Cabs\\Orvanedvcr.inf");
}

// Only one backslash goes, only at the end, and only one that is a character
// of its own: in code page 932, 0x95 0x5C is one character (U+8868).
TEST(SetupFilePaths, DropOnlyAClosingBackslashCharacter) {
  // The rows below hold references to these code pages, so both must outlive the table.
  const SingleByteCodePage western;
  const ShiftJisCodePage japanese;
  const struct {
    const char* name;
    const char* windowsDirectory;
    const CodePage& codePage;
    const char* firstFile;
  } cases[] = {
      {"drive root", "D:\\", western, "D:\\INF\\ORVANEDVCR.INF"},
      {"drive root, code page 932", "C:\\", japanese, "C:\\INF\\ORVANEDVCR.INF"},
      {"two closing backslashes", "\\\\server\\win\\\\", western, "\\\\server\\win\\\\INF\\ORVANEDVCR.INF"},
      {"double-byte character ending in 0x5C", "C:\\\x95\\", japanese, "C:\\\x95\\\\INF\\ORVANEDVCR.INF"},
      {"that character and then a backslash", "C:\\\x95\\\\", japanese, "C:\\\x95\\\\INF\\ORVANEDVCR.INF"},
      {"the same bytes in a single-byte code page", "C:\\\x95\\", western, "C:\\\x95\\INF\\ORVANEDVCR.INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(SetupFilePaths(c.windowsDirectory, c.codePage)[0], c.firstFile) << c.name;
}

TEST_F(SetupFiles, AllThreeAreSwitchedInOrderAndBackedUp) {
  for (const std::string& path : m_paths) m_lab->Put(path, kPalInf);
  // No fault is injected: the wrapper only records calls and open files.
  FaultyFileSystem watched(m_lab->Port());

  PatchSetupFiles(watched, m_waits, true, kWesternCodePage);

  for (const std::string& path : m_paths) {
    EXPECT_EQ(Get(path), kNtscInf) << path;
    EXPECT_EQ(Get(path + kBackupSuffix), kPalInf) << path;
    EXPECT_FALSE(Exists(path + kTempSuffix)) << path;
  }
  std::vector<std::string> opened;
  for (const std::string& call : watched.Calls()) {
    // 15 is the length of "OpenForReading " with its space, so the path alone is left.
    if (call.rfind("OpenForReading ", 0) == 0) opened.push_back(call.substr(15));
  }
  // The backup's copy reads a file a second time while the rewrite has it open.
  opened.erase(std::unique(opened.begin(), opened.end()), opened.end());
  EXPECT_EQ(opened, std::vector<std::string>(m_paths.begin(), m_paths.end()));
  EXPECT_EQ(watched.OpenFiles(), 0);
  for (int open : watched.OpenFilesAtRemoveOrReplace()) EXPECT_EQ(open, 0);
}

// The backup keeps the file from before the first switch, however many follow.
TEST_F(SetupFiles, BackupIsMadeOnceAndNeverRefreshed) {
  const std::string& inf = m_paths[0];
  // B starts as NTSC, so switching there and back gives PAL for both lines: the first text cannot
  // be regained by switching, and a refreshed backup would differ from it.
  const std::string original = "A=\"PAL\"\nB=\"NTSC\"\n";  // lone LF, as no switch leaves it
  m_lab->Put(inf, original);

  PatchSetupFiles(m_lab->Port(), m_waits, true, kWesternCodePage);
  EXPECT_EQ(Get(inf), "A=\"NTSC\"\r\nB=\"NTSC\"\r\n");
  EXPECT_EQ(Get(inf + kBackupSuffix), original);

  PatchSetupFiles(m_lab->Port(), m_waits, false, kWesternCodePage);
  EXPECT_EQ(Get(inf), "A=\"PAL\"\r\nB=\"PAL\"\r\n");
  EXPECT_EQ(Get(inf + kBackupSuffix), original);

  PatchSetupFiles(m_lab->Port(), m_waits, true, kWesternCodePage);
  EXPECT_EQ(Get(inf), "A=\"NTSC\"\r\nB=\"NTSC\"\r\n");
  EXPECT_EQ(Get(inf + kBackupSuffix), original);
  EXPECT_FALSE(Exists(inf + kTempSuffix));
}

TEST_F(SetupFiles, AnExistingBackupIsLeftAlone) {
  m_lab->Put(m_paths[1], kPalInf);
  m_lab->Put(m_paths[1] + kBackupSuffix, "older text");
  EXPECT_EQ(PatchSetupFile(m_lab->Port(), m_waits, m_paths[1], true).backup, BackupOutcome::Kept);
  EXPECT_EQ(Get(m_paths[1] + kBackupSuffix), "older text");
  EXPECT_EQ(Get(m_paths[1]), kNtscInf);
}

TEST_F(SetupFiles, OnlyThePresentFileIsTouched) {
  for (std::size_t present = 0; present < m_paths.size(); ++present) {
    SCOPED_TRACE(m_paths[present]);
    auto lab = MakeFileLab();
    lab->Put(m_paths[present], kNtscInf);
    std::vector<std::set<std::string>> before;
    // Listed after the file is put in place, so that the file itself does not count as added.
    for (const std::string& path : m_paths) before.push_back(lab->List(Folder(path)));

    PatchSetupFiles(lab->Port(), m_waits, false, kWesternCodePage);

    bool exists = false;
    EXPECT_EQ(lab->Get(m_paths[present], exists), kPalInf);
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
      std::set<std::string> added;
      // Added() cannot be used here, as it lists the fixture's lab and not the one made for this
      // round.
      for (const std::string& name : lab->List(Folder(m_paths[i]))) {
        if (!before[i].count(name)) added.insert(name);
      }
      // Two of the setup files may share a folder.
      std::set<std::string> expected;
      if (Folder(m_paths[i]) == Folder(m_paths[present])) expected = {Name(m_paths[present]) + kBackupSuffix};
      EXPECT_EQ(added, expected) << m_paths[i];
    }
  }
}

TEST_F(SetupFiles, NoSetupFileLeavesNothingBehind) {
  // The folders exist, so it is the files that are missing, and anything created beside them would
  // show in the listing.
  m_lab->MakeFolder(Folder(m_paths[0]));
  m_lab->MakeFolder(Folder(m_paths[1]));
  m_lab->MakeFolder(Folder(m_paths[2]));
  std::vector<std::set<std::string>> before;
  for (const std::string& path : m_paths) before.push_back(m_lab->List(Folder(path)));

  PatchSetupFiles(m_lab->Port(), m_waits, true, kWesternCodePage);

  for (std::size_t i = 0; i < m_paths.size(); ++i) EXPECT_EQ(Added(before[i], m_paths[i]), std::set<std::string>());
  EXPECT_EQ(PatchSetupFile(m_lab->Port(), m_waits, m_paths[0], true).outcome, PatchOutcome::NotOpened);
}

TEST_F(SetupFiles, UnknownWindowsDirectoryTouchesNothing) {
  m_lab->Put(m_paths[0], kPalInf);
  FaultyFileSystem watched(m_lab->Port());
  watched.FailWindowsDirectory(FileStatus::Failed);
  PatchSetupFiles(watched, m_waits, true, kWesternCodePage);
  // The exact list proves that no file was even probed once the directory was unknown.
  EXPECT_EQ(watched.Calls(), std::vector<std::string>{"WindowsDirectory"});
  EXPECT_EQ(Get(m_paths[0]), kPalInf);
}

TEST_F(SetupFiles, FileOfOnlyTheChosenStandardKeepsItsText) {
  m_lab->Put(m_paths[2], kNtscInf);
  PatchReport report = PatchSetupFile(m_lab->Port(), m_waits, m_paths[2], true);
  EXPECT_EQ(report.outcome, PatchOutcome::Rewritten);
  // Zero replacements still count as Rewritten. The text stays byte for byte the same because its
  // line ends are CR LF already.
  EXPECT_EQ(report.replacements, 0);
  EXPECT_EQ(Get(m_paths[2]), kNtscInf);
}

// Text rules and encodings on real files: the bytes that reach the disk.
TEST_F(SetupFiles, TextRulesNulBytesAndUtf16OnDisk) {
  struct Case {
    std::string input, expected;
  };
  // The first case shows a lone LF becoming CR LF, a lone CR staying, and the text ending at byte
  // 0x1A, which is dropped with all that follows. Texts with NUL bytes need the s suffix, since a
  // plain literal would be cut at the first NUL. In the UTF-16 case token and line end are matched
  // and written as two-byte units after the FF FE mark.
  const Case cases[] = {
      {"a=\"PAL\"\nb=\"PAL\"\rc\r\n\"PAL\"\x1A\"PAL\"", "a=\"NTSC\"\r\nb=\"NTSC\"\rc\r\n\"NTSC\""},
      {"\0\"PAL\"\0\"PAL\"\0"s, "\0\"NTSC\"\0\"NTSC\"\0"s},
      {"\xFF\xFE\"\0P\0A\0L\0\"\0\n\0"s, "\xFF\xFE\"\0N\0T\0S\0C\0\"\0\r\0\n\0"s},
      {"", ""},
  };
  for (const Case& c : cases) {
    m_lab->Put(m_paths[0], c.input);
    PatchSetupFiles(m_lab->Port(), m_waits, true, kWesternCodePage);
    EXPECT_EQ(Get(m_paths[0]), c.expected) << ::testing::PrintToString(c.input);
  }
}

// A token at each offset around the size of the pieces the file is read in,
// on one long line, and tokens all along lines thousands of characters long.
TEST_F(SetupFiles, LongLinesWithTokensAroundEveryBoundary) {
  const std::size_t chunk = kRewriteChunk;
  std::string input, expected;
  // The paddings add up, so the tokens drift across the multiples of the chunk size: the first
  // starts 8 bytes before one, the seventh ends exactly on one, the eighth starts 1 byte before
  // one and is split after its opening quote, and the ninth starts 4 bytes after one.
  for (std::size_t offset = chunk - 8; offset <= chunk + 8; ++offset) {
    input += std::string(offset, 'x') + "\"PAL\"";
    expected += std::string(offset, 'x') + "\"NTSC\"";
  }
  for (int line = 0; line < 3; ++line) {
    for (int i = 0; i < 700; ++i) {
      // Paddings run from 0 to 12, and a padding of 0 puts two tokens back to back, so the closing
      // quote of one meets the opening quote of the next.
      input += std::string(static_cast<std::size_t>(i % 13), 'y') + "\"PAL\"";
      expected += std::string(static_cast<std::size_t>(i % 13), 'y') + "\"NTSC\"";
    }
    input += "\n";
    expected += "\r\n";
  }
  m_lab->Put(m_paths[0], input);
  // 17 offsets from chunk - 8 to chunk + 8, plus 2100 tokens on the three lines, make 2117.
  EXPECT_EQ(PatchSetupFile(m_lab->Port(), m_waits, m_paths[0], true).replacements, 17 + 3 * 700);
  // Compared inside EXPECT_TRUE so that a failure does not print both long texts.
  EXPECT_TRUE(Get(m_paths[0]) == expected);
  PatchSetupFile(m_lab->Port(), m_waits, m_paths[0], false);
  // The input holds no NTSC token, so switching back must restore it except for its line ends. The
  // search below moves 2 past each inserted CR LF; otherwise it would find the same LF again
  // without end.
  std::string back = input;
  std::size_t lf = 0;
  while ((lf = back.find('\n', lf)) != std::string::npos) back.replace(lf, 1, "\r\n"), lf += 2;
  EXPECT_TRUE(Get(m_paths[0]) == back);
}

class SetupFilesAtDriveRoot : public SetupFiles {
 protected:
  SetupFilesAtDriveRoot() : SetupFiles(true) {}
};

TEST_F(SetupFilesAtDriveRoot, PathsHaveNoDoubledBackslash) {
  // The lab's directory is a drive root, which already ends in a backslash, so this fails if the
  // path is joined without dropping it.
  EXPECT_EQ(m_paths[0], "C:\\INF\\ORVANEDVCR.INF");
  for (const std::string& path : m_paths) m_lab->Put(path, kPalInf);
  PatchSetupFiles(m_lab->Port(), m_waits, true, kWesternCodePage);
  for (const std::string& path : m_paths) {
    EXPECT_EQ(Get(path), kNtscInf) << path;
    EXPECT_EQ(Get(path + kBackupSuffix), kPalInf) << path;
  }
}

}  // namespace
}  // namespace vsflip::test
