#include "switching/switch.h"

#include "settings/settings_map.h"
#include "settings/write_settings.h"

namespace vsflip {
namespace {

// Row 1 (the driver's), the setup files, then rows 2 to 9.
std::vector<PartResult> Write(Ports& ports, const SettingsRecord& record, const PartsReading& before) {
  std::array<RegStatus, 9> written{};
  const auto write = [&](std::size_t row) {
    if (record.*kSettingsMap[row].found) written[row] = WriteSetting(ports.registry, record, row, ports.codePage);
  };
  write(0);
  const std::vector<SetupFileOutcome> files = PatchSetupFiles(ports.files, ports.waits, record.m_bNtsc, ports.codePage);
  for (std::size_t row = 1; row < kSettingsMap.size(); ++row) write(row);

  std::vector<PartResult> parts;
  for (std::size_t row = 0; row < kSettingsMap.size(); ++row) {
    parts.push_back(SettingResult(row, record.*kSettingsMap[row].found, written[row], before.settingStandards[row],
                                  record.m_bNtsc));
  }
  for (const SetupFileOutcome& file : files) {
    PartStandard fileBefore = PartStandard::None;
    for (const SetupFileReading& read : before.setupFiles) {
      if (read.path == file.path) fileBefore = read.standard;
    }
    parts.push_back(SetupFileResult(file, fileBefore));
  }
  return parts;
}

// Each part found Already, each other one NotFound: nothing was written.
SwitchResult NothingToDo(const PartsReading& reading, bool ntsc) {
  SwitchResult result;
  result.ntsc = ntsc;
  result.end = SwitchEnd::NothingToDo;
  for (std::size_t row = 0; row < reading.settings.size(); ++row) {
    PartResult part;
    part.row = row;
    part.before = reading.settingStandards[row];
    part.outcome = reading.settings[row].found ? Outcome::Already : Outcome::NotFound;
    result.parts.push_back(part);
  }
  for (const SetupFileReading& file : reading.setupFiles) {
    PartResult part;
    part.path = file.path;
    part.before = file.standard;
    part.outcome = file.exists ? Outcome::Already : Outcome::NotFound;
    result.parts.push_back(part);
  }
  return result;
}

SwitchResult Recorded(EventLog& log, SwitchResult result) {
  // A record that cannot be written changes nothing of what the switch did.
  const SwitchEvent event = EventOf(result);
  log.Report(event.level, event.text);
  return result;
}

}  // namespace

SwitchResult Switch(Ports& ports, const SwitchRequest& request) {
  SwitchResult result;
  result.ntsc = request.ntsc;
  if (!request.found) {
    // Decided on reading alone, before the access check and the lock: a
    // machine already on the standard needs nothing that would call for
    // rights, nor waits for another switch.
    const PartsReading first = ReadParts(ports.registry, ports.files, ports.codePage);
    if (first.OnStandard(request.ntsc)) return NothingToDo(first, request.ntsc);
    const RegStatus access = CheckSuiteSettingsAccess(ports.registry);
    if (access != RegStatus::Ok) {
      result.end = access == RegStatus::NotFound ? SwitchEnd::NotInstalled : SwitchEnd::AccessRefused;
      return Recorded(ports.eventLog, result);
    }
  }

  const SwitchLockHold hold(ports.switchLock, request.lockWait, ports.waits);
  result.lock = hold.Attempt();
  if (!hold.Held()) {
    // A switch that was asked for and not made is worth an administrator's
    // attention, as a refused one is.
    result.end = SwitchEnd::LockNotHeld;
    return Recorded(ports.eventLog, result);
  }
  // What each part held just before the switch, for its record; and for a
  // switch from the command line what to write, since a switch that ended
  // while this one waited for the lock may have left nothing to do.
  const PartsReading before = ReadParts(ports.registry, ports.files, ports.codePage);
  SettingsRecord record;
  if (request.found) {
    record = *request.found;
  } else {
    if (before.OnStandard(request.ntsc)) return NothingToDo(before, request.ntsc);
    record = DetectedRecord(before.settings);
  }
  record.m_bNtsc = request.ntsc;
  if (request.writing) request.writing();
  result.parts = Write(ports, record, before);
  return Recorded(ports.eventLog, result);
}

}  // namespace vsflip
