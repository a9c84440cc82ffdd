// Holds a file open the way another program might, so tests can see what a
// rewrite does to a file in use. Usage:
//   vsflip_file_holder PATH none|read READY_EVENT STOP_EVENT
// Opens PATH for reading with the given sharing, signals READY_EVENT, and
// keeps the file open until STOP_EVENT is signalled (a minute at most).

#include <windows.h>

#include <cstring>

#include "win32/unique_handle.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  DWORD share = std::strcmp(argv[2], "read") == 0 ? FILE_SHARE_READ : 0;
  vsflip::UniqueKernelHandle file(
      CreateFileA(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return 3;
  vsflip::UniqueKernelHandle ready(OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]));
  vsflip::UniqueKernelHandle stop(OpenEventA(SYNCHRONIZE, FALSE, argv[4]));
  if (!ready.Valid() || !stop.Valid() || !SetEvent(ready.Get())) return 4;
  return WaitForSingleObject(stop.Get(), 60000) == WAIT_OBJECT_0 ? 0 : 5;
}
