// Rewrites one setup file given by its host path, as one switch does:
//   vsflip_patch_file PATH ntsc|pal
// Exit code 0 when the file was rewritten. Used by the benchmark.

#include <cstdio>
#include <cstring>

#include "setupfile/setup_file.h"
#include "tests/doubles/file_status_names.h"
#include "tests/doubles/posix_file_system.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vsflip_patch_file PATH ntsc|pal\n");
    return 2;
  }
  vsflip::PosixFileSystem files("", "");
  vsflip::PatchReport report = vsflip::PatchSetupFile(files, vsflip::WaitsForOthers(), argv[1], std::strcmp(argv[2], "ntsc") == 0);
  if (report.outcome != vsflip::PatchOutcome::Rewritten) {
    std::fprintf(stderr, "vsflip_patch_file: %s: not rewritten (%s)\n", argv[1], vsflip::ToString(report.status));
    return 1;
  }
  return 0;
}
