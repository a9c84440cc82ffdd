// The program's entry point. It lives in the executable itself rather than in
// the framework's library: the C runtime's start-up code, linked after every
// library, is what asks for WinMain.

#include <windows.h>

#include <cstdlib>

#include "framework/win_app.h"
#include "win32/dll_search.h"

// The runtime's own handler prints the uncaught exception's demangled type,
// which drags the demangler and printf into the program, to a console a
// windowed program does not have. Ending the same way without the message
// keeps them out.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  vsflip::LimitDllSearch();
  return vsflip::RunApplication(instance);
}
