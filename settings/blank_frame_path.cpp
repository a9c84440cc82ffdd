#include "settings/blank_frame_path.h"

#include "settings/standard.h"

namespace vsflip {

std::string DeriveBlankFramePath(const std::string& path, bool ntsc, const CodePage& codePage) {
  std::size_t separator = FindLastCharacter(path, '\\', codePage);
  std::string directory = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
  return directory + BlankFrameFileName(ntsc);
}

}  // namespace vsflip
