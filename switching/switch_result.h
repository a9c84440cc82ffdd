#pragma once
// What one switch did, as both programs report it: a row per part (each of
// the nine settings, then each setup file) saying what it is, the standard
// it was on just before, what became of it and why. The dialog's warning,
// vsflipcmd's text and JSON and the event in the Application log are all
// written from this one list.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/event_log.h"
#include "platform/registry.h"
#include "platform/switch_lock.h"
#include "switching/part_reading.h"

namespace vsflip {

/// How a switch ended before or after its writes.
enum class SwitchEnd {
  Written,        // every part found was written, or tried: see each part
  NothingToDo,    // every part was on the standard already: nothing written
  NotInstalled,   // the suite's common key is not there: nothing written
  AccessRefused,  // the suite's settings may not be changed: nothing written
  LockNotHeld,    // another switch ran past the wait, or the lock's name is taken: nothing written
};

enum class Outcome {
  Switched,
  Already,   // it was on the standard before the switch, and was written again
  NotFound,  // not there, so left alone
  Failed,    // left on the old standard
};

/// Why a part was left on the old standard, in the classes people act on.
enum class Failure {
  None,
  ReadOnly,         // a read-only setup file
  InUse,            // held open by another program
  NoRoomForBackup,  // the disk had no room for the one-time backup
  NotWritten,       // any other failure
};

struct PartResult {
  static constexpr std::size_t kSetupFile = static_cast<std::size_t>(-1);

  std::size_t row = kSetupFile;  // a setting's index in the settings map
  std::string path;              // a setup file's full path, in the ANSI code page
  PartStandard before = PartStandard::None;
  Outcome outcome = Outcome::NotFound;
  Failure failure = Failure::None;
  std::string reason;  // a failure in words: "access denied", "read-only", ...

  bool IsSetting() const { return row != kSetupFile; }
};

struct SwitchResult {
  bool ntsc = false;
  SwitchEnd end = SwitchEnd::Written;
  SwitchLockAttempt lock{SwitchLockResult::Acquired, 0};  // not held when end is LockNotHeld
  std::vector<PartResult> parts;  // the nine settings in map order, then the setup files; none when refused

  /// Nothing was written because the switch was not allowed to start.
  bool Refused() const;
  /// Not refused, and no part left on the old standard.
  bool Complete() const;
  /// Written, and some part was written.
  bool Changed() const;
};

/// A setting's row: `written` the status of its write, when it was found.
PartResult SettingResult(std::size_t row, bool found, RegStatus written, PartStandard before, bool ntsc);
/// A setup file's row, from its rewrite's report.
PartResult SetupFileResult(const SetupFileOutcome& file, PartStandard before);

// ------------------------------------------------------------ in words

/// Failures of the registry and file ports: "access denied", "read-only", ...
const char* StatusWords(RegStatus status);
const char* StatusWords(FileStatus status);
/// "NTSC", "PAL", "mixed", "other", "none", "unreadable".
const char* StandardWords(PartStandard standard);
/// A setting as people find it: its key under HKLM and its value name.
std::string SettingName(std::size_t row);
/// A setup file as people find it: its path under the Windows directory
/// ("Options\Cabs\Orvanedvcr.inf"), since two of them share a name.
std::string SetupFileName(const std::string& path);
/// "switched to PAL", "already PAL", "not found", "FAILED: <reason>".
std::string OutcomeText(const PartResult& part, bool ntsc);
/// The line of a reading, or of a switch, that found nothing of the suite.
const char* NothingFoundText();
/// The one line of a refused switch, saying why and that nothing changed;
/// empty for one that was not refused.
std::string RefusalText(const SwitchResult& result);

/// The event a switch leaves in the Application log: information for a
/// complete switch, a warning for a partial one, each part's outcome in its
/// text; an error for a refused one, with the refusal's line.
struct SwitchEvent {
  EventLevel level = EventLevel::Information;
  std::string text;  // UTF-8
};
SwitchEvent EventOf(const SwitchResult& result);

}  // namespace vsflip
