/*
 * Builds one row per part from the status of its write or rewrite, then judges and words the whole
 * switch. SettingResult and SetupFileResult start from a default row, which means NotFound, and
 * change it only when the part was there. Refused, Complete and Changed combine how the switch
 * ended with those rows. EventOf asks them in turn and joins the texts into one log entry, testing
 * for a refusal first because a refused switch has no rows to list.
 */
#include "switching/switch_result.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "settings/settings_map.h"
#include "settings/standard.h"

namespace vsflip {
namespace {

std::string AnotherSwitchText(const SwitchLockAttempt& attempt) {
  // Whoever gets here passed the access check on the suite's common key, so
  // elevation is not what is missing: any program may make an object of the
  // lock's name in the global namespace, and keep it as long as it runs.
  const std::wstring_view wideName = kSwitchLockName;  // ASCII
  // Each wide character is narrowed to one char, which keeps the name intact only as long as it is
  // ASCII.
  const std::string holder = "another program holds the name of the switch lock (" +
                             std::string(wideName.begin(), wideName.end()) +
                             "), an unfinished switch or something else. ";
  const std::string findOut =
      "A restart of Windows frees the name; should the switch still be refused right after one, a program "
      "started with Windows holds it. Nothing was changed.";
  // Only Failed carries an error code worth showing; every other result that gets here is worded
  // as a wait that ran out.
  if (attempt.result == SwitchLockResult::Failed) {
    return "The switch lock could not be opened (Windows error " + std::to_string(attempt.error) + "): " + holder +
           findOut;
  }
  return "The switch lock was still held after " +
         std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kSwitchLockWait).count()) +
         " seconds: another switch of the television standard is running on this computer, or " + holder +
         "Try again when it has ended. " + findOut;
}

// Sets outcome, class and words together, so that a failed row does not lack its reason.
void Fail(PartResult& part, Failure failure, std::string reason) {
  part.outcome = Outcome::Failed;
  part.failure = failure;
  part.reason = std::move(reason);
}

}  // namespace

bool SwitchResult::Refused() const {
  return end == SwitchEnd::NotInstalled || end == SwitchEnd::AccessRefused || end == SwitchEnd::LockNotHeld;
}

bool SwitchResult::Complete() const {
  // none_of is true for an empty list, so without the Refused test a refused switch, which has no
  // rows, would pass as complete. NothingToDo is not a refusal and can be complete.
  return !Refused() &&
         std::none_of(parts.begin(), parts.end(), [](const PartResult& p) { return p.outcome == Outcome::Failed; });
}

bool SwitchResult::Changed() const {
  // The end is tested first because Already counts as written here; a switch that ended with
  // NothingToDo is unchanged whatever its rows say.
  return end == SwitchEnd::Written && std::any_of(parts.begin(), parts.end(), [](const PartResult& p) {
           return p.outcome == Outcome::Switched || p.outcome == Outcome::Already;
         });
}

PartResult SettingResult(std::size_t row, bool found, RegStatus written, PartStandard before, bool ntsc) {
  PartResult part;
  part.row = row;
  part.before = before;
  // `written` means nothing for a setting that was not found, so it is not looked at; the row
  // still carries its index and `before`.
  if (!found) return part;
  if (written != RegStatus::Ok) {
    Fail(part, Failure::NotWritten, StatusWords(written));
  } else {
    // Any earlier standard other than the target, Mixed and Other included, counts as Switched.
    // With ntsc false, PAL before gives Already.
    part.outcome = before == PartStandardOf(ntsc) ? Outcome::Already : Outcome::Switched;
  }
  return part;
}

PartResult SetupFileResult(const SetupFileOutcome& file, PartStandard before) {
  PartResult part;
  part.path = file.path;
  part.before = before;
  const PatchReport& report = file.report;
  if (report.outcome == PatchOutcome::NotOpened && report.status == FileStatus::NotFound) return part;
  // The order of these tests decides the class. InUse and ReadOnly win whatever step failed, while
  // a full disk is blamed on the backup only when the outcome is NoBackup. DiskFull with another
  // outcome ends in the last branch as "not written: disk full".
  if (report.outcome == PatchOutcome::Rewritten) {
    // A rewrite that turned no token held nothing of the other standard.
    part.outcome = report.replacements == 0 ? Outcome::Already : Outcome::Switched;
  } else if (report.status == FileStatus::InUse) {
    Fail(part, Failure::InUse, "in use by another program");
  } else if (report.status == FileStatus::ReadOnly) {
    Fail(part, Failure::ReadOnly, "read-only");
  } else if (report.outcome == PatchOutcome::NoBackup && report.status == FileStatus::DiskFull) {
    Fail(part, Failure::NoRoomForBackup, "no room on the disk for its backup");
  } else {
    Fail(part, Failure::NotWritten, std::string("not written: ") + StatusWords(report.status));
  }
  return part;
}

const char* StatusWords(RegStatus status) {
  switch (status) {
    case RegStatus::Ok: return "ok";
    case RegStatus::NotFound: return "not found";
    case RegStatus::MoreData: return "value too large";
    case RegStatus::AccessDenied: return "access denied";
    case RegStatus::Failed: return "registry error";
  }
  // Reached only by a value outside the enum. Without a default label, a compiler can warn when a
  // new status has no case.
  return "?";
}

const char* StatusWords(FileStatus status) {
  switch (status) {
    case FileStatus::Ok: return "ok";
    case FileStatus::NotFound: return "not found";
    case FileStatus::AccessDenied: return "access denied";
    case FileStatus::ReadOnly: return "read-only";
    case FileStatus::InUse: return "in use by another program";
    case FileStatus::DiskFull: return "disk full";
    case FileStatus::Failed: return "file error";
  }
  return "?";
}

const char* StandardWords(PartStandard standard) {
  switch (standard) {
    // Taken from StandardName so that a reading and an outcome text spell the standard alike.
    case PartStandard::Ntsc: return StandardName(true);
    case PartStandard::Pal: return StandardName(false);
    case PartStandard::Mixed: return "mixed";
    case PartStandard::Other: return "other";
    case PartStandard::None: return "none";
    case PartStandard::Unreadable: return "unreadable";
  }
  return "?";
}

std::string SettingName(std::size_t row) {
  return std::string("HKLM\\") + kSettingsMap[row].keyPath + " [" + kSettingsMap[row].valueName + "]";
}

std::string SetupFileName(const std::string& path) {
  for (const std::string_view name : kSetupFileNames) {
    // The path must be longer than the name, or the index of the character before the match would
    // wrap below zero. That character must be a backslash, so a name does not match the tail of a
    // longer one. For "C:\Windows\INF\a.inf" (20 characters) and "INF\a.inf" (9), the match starts
    // at 11 and the backslash is at 10. The comparison is case-sensitive, and the first match
    // wins.
    if (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
        path[path.size() - name.size() - 1] == '\\') {
      return std::string(name);
    }
  }
  // A path that ends in none of the known names is cut to its last component, or kept whole when
  // it has no backslash.
  return path.substr(path.find_last_of('\\') + 1);
}

std::string OutcomeText(const PartResult& part, bool ntsc) {
  switch (part.outcome) {
    case Outcome::Switched: return std::string("switched to ") + StandardName(ntsc);
    case Outcome::Already: return std::string("already ") + StandardName(ntsc);
    case Outcome::NotFound: return "not found";
    case Outcome::Failed: return "FAILED: " + part.reason;
  }
  return "?";
}

const char* NothingFoundText() {
  return "Telvio is not installed: its common key HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common "
         "(32-bit view) was not found.";
}

std::string RefusalText(const SwitchResult& result) {
  switch (result.end) {
    case SwitchEnd::NotInstalled: return std::string(NothingFoundText()) + " Nothing was changed.";
    case SwitchEnd::AccessRefused:
      return "Access to Telvio's settings was refused: start vsflipcmd as an administrator (elevated). "
             "Nothing was changed.";
    case SwitchEnd::LockNotHeld: return AnotherSwitchText(result.lock);
    // Neither end is a refusal, so both leave the text empty.
    case SwitchEnd::Written:
    case SwitchEnd::NothingToDo: break;
  }
  return {};
}

SwitchEvent EventOf(const SwitchResult& result) {
  const std::string standard = StandardName(result.ntsc);
  if (result.Refused()) return {EventLevel::Error, "Telvio was not switched to " + standard + ": " + RefusalText(result)};
  SwitchEvent event;
  if (result.Complete()) {
    event.text = "Telvio was switched to " + standard + ".";
  } else {
    event.level = EventLevel::Warning;
    // The text points to the word FAILED, which OutcomeText puts before each reason; the two must
    // change together.
    event.text = "Telvio was partly switched to " + standard + ": the parts marked FAILED were left as they were.";
  }
  // Event Viewer shows the text as Windows text, so its lines break with CR LF.
  for (const PartResult& part : result.parts) {
    // IsSetting must be asked first: a setup file's row is kSetupFile, which is no index into the
    // settings map.
    event.text += "\r\n" + (part.IsSetting() ? SettingName(part.row) : SetupFileName(part.path)) + ": " +
                  OutcomeText(part, result.ntsc);
  }
  return event;
}

}  // namespace vsflip
