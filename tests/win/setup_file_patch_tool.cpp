// Switches the setup files under a given Windows directory, as the dialog's
// OK does, for the fault scripts that lay out a full disk or a file another
// user owns. Usage: vsflip_setup_file_patch WINDOWS_DIRECTORY ntsc|pal
// The scripts judge by the files it leaves.

#include <cstdio>
#include <cwchar>

#include "platform/win32/win32_file_system.h"
#include "setupfile/setup_file.h"
#include "setupfile/setup_files.h"

// wmain (linked with -municode): the directory arrives as UTF-16, as the
// system would give it.
int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vsflip_setup_file_patch WINDOWS_DIRECTORY ntsc|pal\n");
    return 2;
  }
  const bool ntsc = std::wcscmp(argv[2], L"ntsc") == 0;
  vsflip::Win32FileSystem files(argv[1]);
  vsflip::PatchSetupFiles(files, vsflip::WaitsForOthers(), ntsc, vsflip::Win32CodePage());
  return 0;
}
