// Holds a file open the way another program might, so tests can see what a
// rewrite does to a file in use. Usage:
//   vsflip_file_holder PATH none|read READY_EVENT STOP_EVENT
// Opens PATH for reading with the given sharing, signals READY_EVENT, and
// keeps the file open until STOP_EVENT is signalled (a minute at most).

#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  DWORD share = std::strcmp(argv[2], "read") == 0 ? FILE_SHARE_READ : 0;
  HANDLE file = CreateFileA(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
  HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, argv[4]);
  int result = 4;
  if (ready && stop && SetEvent(ready)) result = WaitForSingleObject(stop, 60000) == WAIT_OBJECT_0 ? 0 : 5;
  if (stop) CloseHandle(stop);
  if (ready) CloseHandle(ready);
  CloseHandle(file);
  return result;
}
