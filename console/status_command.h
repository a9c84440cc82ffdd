#pragma once
// `status`, what each of the nine settings and three setup files holds and
// which standard it is on, and `test ntsc` / `test pal`, the desired-state
// question a detection rule asks, answered from the same reading. Both read
// only.

#include <cstddef>
#include <vector>

#include "console/exit_code.h"
#include "switching/part_reading.h"

namespace vsflip::console {

/// NotInstalled without the suite's common key; else Done when the parts
/// agree, PartsDisagree when they do not.
ExitCode StatusExit(const PartsReading& reading);

struct TestReport {
  bool ntsc = false;
  PartsReading reading;
  std::vector<std::size_t> settingsOff;  // rows of found settings not on the standard
  std::vector<std::size_t> filesOff;     // setup files (indexes into reading.setupFiles) not on it

  bool OnStandard() const { return reading.Installed() && settingsOff.empty() && filesOff.empty(); }
  /// `detect`: 0 whatever the answer, which is given by printing or not.
  ExitCode Exit(bool detect) const;
};

TestReport TestOf(PartsReading reading, bool ntsc);

}  // namespace vsflip::console
