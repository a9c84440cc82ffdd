#pragma once
// What vsflipcmd tells a script through its exit code. The numbers are a
// promise to the scripts that read them: never renumber.

namespace vsflip::console {

enum class ExitCode : int {
  Done = 0,            // set: every part switched; status: all parts agree
  PartlySwitched = 1,  // set: some part was left on the old standard
  PartsDisagree = 2,   // status: the parts name different standards, or one cannot be read
  NotInstalled = 3,    // no suite to look at or to switch
  AccessRefused = 4,   // set: the suite's settings may not be changed; nothing written
  UsageError = 5,      // an unknown command or option
};

}  // namespace vsflip::console
