#pragma once
// `test ntsc` / `test pal`: the desired-state question a detection rule asks,
// answered from the same reading as `status`. Reads only.

#include <cstddef>
#include <vector>

#include "console/exit_code.h"
#include "console/status_command.h"

namespace vsflip::console {

struct TestReport {
  bool ntsc = false;
  StatusReport status;
  std::vector<std::size_t> settingsOff;  // rows of found settings not on the standard
  std::vector<std::size_t> filesOff;     // setup files (indexes into status.setupFiles) not on it

  bool OnStandard() const { return status.Installed() && settingsOff.empty() && filesOff.empty(); }
  /// `detect`: 0 whatever the answer, which is given by printing or not.
  ExitCode Exit(bool detect) const;
};

/// Which parts of `status` are not on the standard `ntsc` names: a part that
/// names no standard is on every one; mixed, other and unreadable parts are
/// on none.
TestReport TestOf(const StatusReport& status, bool ntsc);

/// Something of the suite was found and every part found is on the standard.
bool OnStandard(const StatusReport& status, bool ntsc);

}  // namespace vsflip::console
