#include "console/control_characters.h"

namespace vsflip::console {
namespace {

// Names in angle brackets, not the C form \x1B or the caret form ^[: the
// text shown is mostly Windows paths, in which "\x1B" reads as a folder named
// x1B and "^[" as two characters a file name may hold, whereas < and > are
// reserved in Windows file names, so a bracketed name cannot be part of one.
constexpr const char* kC0Names[0x20] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                        "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                        "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

}  // namespace

std::string EscapeControlCharacters(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20) {
      shown += '<';
      shown += kC0Names[byte];
      shown += '>';
    } else if (byte == 0x7F) {
      shown += "<DEL>";
    } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      // U+0080 to U+009F, two bytes in UTF-8: C2 80 to C2 9F.
      constexpr char kHex[] = "0123456789ABCDEF";
      const auto code = static_cast<unsigned char>(utf8[++i]);
      shown += "<U+00";
      shown += kHex[code >> 4];
      shown += kHex[code & 0xF];
      shown += '>';
    } else {
      shown += utf8[i];
    }
  }
  return shown;
}

}  // namespace vsflip::console
