#pragma once
// What vsflipcmd tells a script through its exit code. The numbers are a
// promise to the scripts that read them: never renumber.

namespace vsflip::console {

enum class ExitCode : int {
  Done = 0,            // set: every part switched, or already there; status: all parts agree; test: on the standard
  PartlySwitched = 1,  // set: some part was left on the old standard
  NotOnStandard = 1,   // test: some part is not on the standard asked about
  PartsDisagree = 2,   // status: the parts name different standards, or one cannot be read
  NotInstalled = 3,    // status, test, set: the suite's common key is not there
  AccessRefused = 4,   // set: the suite's settings may not be changed; nothing written
  UsageError = 5,      // an unknown command or option
  RestartRefused = 6,  // set --restart: switched, but Windows refused the restart, or a shutdown was
                       // already under way (3010 with --msi-exit-codes)
  OutOfMemory = 7,     // ran out of memory outside a switch (set gives PartlySwitched then)
  AnotherSwitchRunning = 8,  // set: the switch lock held past the wait, or not to be opened; nothing written
  // Windows Installer's codes, given by set with --msi-exit-codes only.
  RestartRequired = 3010,  // switched; a restart finishes it (also when Windows refused --restart, or a
                           // shutdown was already under way)
  RestartStarted = 1641,   // switched; Windows accepted the restart
};

}  // namespace vsflip::console
