/*
 * Each conversion calls the system twice, first without a buffer to learn the length, then to fill
 * a string of that size.
 */
#include "win32/wide_text.h"

#include <climits>

namespace vsflip {

std::wstring WideFromCodePage(UINT codePage, std::string_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int bytes = static_cast<int>(text.size());
  // With an explicit length no terminating null is added to the count: the two UTF-8 bytes of "é"
  // give units = 1.
  const int units = MultiByteToWideChar(codePage, 0, text.data(), bytes, nullptr, 0);
  if (units <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), bytes, wide.data(), units);
  return wide;
}

std::string CodePageFromWide(UINT codePage, std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int units = static_cast<int>(text.size());
  // For UTF-8 the last two arguments must be null, or the call fails.
  const int bytes = WideCharToMultiByte(codePage, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string narrow(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), units, narrow.data(), bytes, nullptr, nullptr);
  return narrow;
}

}  // namespace vsflip
