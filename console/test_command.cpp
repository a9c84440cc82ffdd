#include "console/test_command.h"

namespace vsflip::console {
namespace {

bool On(PartStandard part, PartStandard target) { return part == target || part == PartStandard::None; }

}  // namespace

ExitCode TestReport::Exit(bool detect) const {
  if (detect) return ExitCode::Done;
  if (!status.Installed()) return ExitCode::NotInstalled;
  return OnStandard() ? ExitCode::Done : ExitCode::NotOnStandard;
}

TestReport TestOf(const StatusReport& status, bool ntsc) {
  TestReport report;
  report.ntsc = ntsc;
  report.status = status;
  const PartStandard target = ntsc ? PartStandard::Ntsc : PartStandard::Pal;
  for (std::size_t i = 0; i < status.settings.size(); ++i) {
    if (status.settings[i].value.found && !On(status.settings[i].standard, target)) report.settingsOff.push_back(i);
  }
  for (std::size_t i = 0; i < status.setupFiles.size(); ++i) {
    if (status.setupFiles[i].exists && !On(status.setupFiles[i].standard, target)) report.filesOff.push_back(i);
  }
  return report;
}

bool OnStandard(const StatusReport& status, bool ntsc) { return TestOf(status, ntsc).OnStandard(); }

}  // namespace vsflip::console
