#include "console/utf8_text.h"

namespace vsflip::console {
namespace {

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Names in angle brackets, not the C form \x1B or the caret form ^[: the
// text shown is mostly Windows paths, in which "\x1B" reads as a folder named
// x1B and "^[" as two characters a file name may hold, whereas < and > are
// reserved in Windows file names, so a bracketed name cannot be part of one.
constexpr const char* kC0Names[0x20] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                        "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                        "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

}  // namespace

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
      Append(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[++i]} - 0xDC00));
    } else {
      Append(out, IsHigh(unit) || IsLow(unit) ? char32_t{0xFFFD} : char32_t{unit});
    }
  }
  return out;
}

std::string ValueUtf8(const SettingValue& value, const AnsiToUtf8& toUtf8) {
  return value.utf16.empty() ? toUtf8(value.text) : Utf8FromUtf16(value.utf16);
}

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
