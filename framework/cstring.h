#pragma once
// The program's text: UTF-16, as the "W" calls of Win32 take it, so a text
// in a script the system's ANSI code page lacks (Japanese shown on a Western
// system) reaches the screen whole instead of as question marks.

#include <windows.h>

#include <string>
#include <string_view>

namespace vsflip {

class CString {
 public:
  CString() = default;
  // Implicit both ways, so texts mix freely with literals and Win32 calls.
  /// A null pointer gives the empty text.
  CString(const wchar_t* text);
  CString(const wchar_t* text, int length);

  /// 8-bit text in the ANSI code page, such as a key path or file name the
  /// core hands over, as UTF-16.
  static CString FromAnsi(std::string_view text);

  /// Replaces the text by string `id` of the resource module (ResourceInstance),
  /// whatever its length. A string the module lacks, or an empty one, leaves
  /// the text empty and gives false.
  bool LoadString(UINT id);

  /// In UTF-16 units.
  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  operator const wchar_t*() const { return m_text.c_str(); }

  /// Position of the last `ch`, or -1.
  int ReverseFind(wchar_t ch) const;

  /// The first `count` units; the whole text when it is shorter, empty when
  /// `count` is not positive.
  CString Left(int count) const;

  CString& operator+=(const CString& other);
  friend CString operator+(CString left, const CString& right) { return left += right; }

 private:
  std::wstring m_text;
};

}  // namespace vsflip
