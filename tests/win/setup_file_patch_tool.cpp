// Switches the setup files under a given Windows directory, as the dialog's
// OK does, for the fault scripts that lay out a full disk or a file another
// user owns. Usage: vsflip_setup_file_patch WINDOWS_DIRECTORY ntsc|pal
// The scripts judge by the files it leaves.

#include <cstdio>
#include <cstring>

#include "platform/win32/win32_file_system.h"
#include "setupfile/setup_file.h"
#include "setupfile/setup_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vsflip_setup_file_patch WINDOWS_DIRECTORY ntsc|pal\n");
    return 2;
  }
  const bool ntsc = std::strcmp(argv[2], "ntsc") == 0;
  vsflip::Win32FileSystem files(argv[1]);
  vsflip::PatchSetupFiles(files, ntsc);
  return 0;
}
