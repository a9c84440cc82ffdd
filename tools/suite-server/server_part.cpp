// A part the stand-in server loads by bare name from its own folder once it
// is asked for an object, as the suite's server loads its plug-ins and
// delay-loaded runtime parts. Never shipped.

#include <windows.h>

extern "C" __declspec(dllexport) int SuiteServerPartReady() { return 1; }
