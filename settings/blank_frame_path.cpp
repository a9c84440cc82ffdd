#include "settings/blank_frame_path.h"

#include "settings/standard.h"

namespace vsflip {

std::string DeriveBlankFramePath(const std::string& path, bool ntsc, const CodePage& codePage) {
  std::size_t separator = FindLastCharacter(path, '\\', codePage);
  std::string directory = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
  return directory + BlankFrameFileName(ntsc);
}

std::u16string DeriveBlankFramePath(const std::u16string& path, bool ntsc) {
  std::size_t separator = path.rfind(u'\\');
  std::u16string directory = separator == std::u16string::npos ? std::u16string() : path.substr(0, separator + 1);
  const std::string name = BlankFrameFileName(ntsc);  // ASCII
  return directory + std::u16string(name.begin(), name.end());
}

}  // namespace vsflip
