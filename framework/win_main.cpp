// The program's entry point. It lives in the executable itself rather than in
// the framework's library: the C runtime's start-up code, linked after every
// library, is what asks for WinMain.

#include <windows.h>

#include "framework/win_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunApplication(instance); }
