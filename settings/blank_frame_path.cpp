#include "settings/blank_frame_path.h"

#include "settings/standard.h"

namespace vsflip {
namespace {

// Position of the last backslash that is a character of its own, walking the
// text character by character as the code page defines them. A lead byte
// right before the end stays a (broken) character of one byte.
std::string::size_type LastSeparator(const std::string& path, const CodePage& codePage) {
  std::string::size_type last = std::string::npos;
  for (std::string::size_type i = 0; i < path.size();) {
    unsigned char byte = static_cast<unsigned char>(path[i]);
    if (byte == '\\') last = i;
    i += codePage.IsLeadByte(byte) && i + 1 < path.size() ? 2 : 1;
  }
  return last;
}

}  // namespace

std::string DeriveBlankFramePath(const std::string& path, bool ntsc, const CodePage& codePage) {
  std::string::size_type separator = LastSeparator(path, codePage);
  std::string directory = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
  return directory + BlankFrameFileName(ntsc);
}

}  // namespace vsflip
