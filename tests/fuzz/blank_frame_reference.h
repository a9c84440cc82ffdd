#pragma once
// The blank-frame path rule, written out plainly for the fuzz targets to
// check the product against: split the path into the code page's
// characters, keep everything up to the last character that is a lone
// backslash, and put the standard's file name after it.

#include <string>
#include <vector>

namespace vsflip::fuzz {

enum class ReferenceCodePage { SingleByte, ShiftJis };

/// Code page 932 opens a two-byte character with 0x81 to 0x9F or 0xE0 to
/// 0xFC; the byte after it, whatever it is, belongs to that character.
inline bool OpensTwoByteCharacter(unsigned char byte, ReferenceCodePage codePage) {
  return codePage == ReferenceCodePage::ShiftJis && ((0x81 <= byte && byte <= 0x9F) || (0xE0 <= byte && byte <= 0xFC));
}

inline std::vector<std::string> Characters(const std::string& path, ReferenceCodePage codePage) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < path.size(); ++i) {
    std::string character(1, path[i]);
    // An opening byte with nothing after it stays a broken one-byte character.
    if (OpensTwoByteCharacter(static_cast<unsigned char>(path[i]), codePage) && i + 1 < path.size()) {
      character += path[++i];
    }
    characters.push_back(character);
  }
  return characters;
}

inline std::string ReferenceBlankFramePath(const std::string& path, bool ntsc, ReferenceCodePage codePage) {
  std::vector<std::string> characters = Characters(path, codePage);
  std::size_t keep = 0;  // characters up to and including the last separator
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (characters[i] == "\\") keep = i + 1;
  }
  std::string directory;
  for (std::size_t i = 0; i < keep; ++i) directory += characters[i];
  return directory + (ntsc ? "blank.rdv.ntsc" : "blank.rdv.pal");
}

}  // namespace vsflip::fuzz
