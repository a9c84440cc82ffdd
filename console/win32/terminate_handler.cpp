// The runtime's own handler for an exception nothing caught names its
// demangled type, and the demangler with its printf would be a sixth of
// vsflipcmd.exe. main catches every std::exception, so this is only reached
// by a fault in the program itself: a plain line says so, and abort ends it
// as the runtime's handler would.

#include <cstdio>
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::fputs("vsflipcmd: internal error, ended.\n", stderr);
  std::abort();
}
}  // namespace __gnu_cxx
