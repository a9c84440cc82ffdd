#pragma once
// Makes a running program unable to start threads of its own, as a process
// out of memory or address space would be: its import of the C runtime's
// _beginthreadex is pointed at code that fails. The program's first window
// must be up (its imports are bound then); threads Windows starts for it
// are not touched.

#include <windows.h>

namespace vsflip::e2e {

/// True once every later _beginthreadex of process `processId`'s own module
/// returns 0.
bool FailThreadStarts(DWORD processId);

}  // namespace vsflip::e2e
