#include "console/status_command.h"

#include <utility>

namespace vsflip::console {

ExitCode StatusExit(const PartsReading& reading) {
  if (!reading.Installed()) return ExitCode::NotInstalled;
  return reading.Agree() ? ExitCode::Done : ExitCode::PartsDisagree;
}

ExitCode TestReport::Exit(bool detect) const {
  if (detect) return ExitCode::Done;
  if (!reading.Installed()) return ExitCode::NotInstalled;
  return OnStandard() ? ExitCode::Done : ExitCode::NotOnStandard;
}

TestReport TestOf(PartsReading reading, bool ntsc) {
  TestReport report;
  report.ntsc = ntsc;
  report.settingsOff = reading.SettingsOff(ntsc);
  report.filesOff = reading.SetupFilesOff(ntsc);
  report.reading = std::move(reading);
  return report;
}

}  // namespace vsflip::console
