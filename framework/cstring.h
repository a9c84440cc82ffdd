#pragma once
// The program's text: 8-bit, in the system's ANSI code page, as every Win32
// "A" call takes it.

#include <windows.h>

#include <string>

class CString {
 public:
  CString() = default;
  // Implicit both ways, so texts mix freely with literals and Win32 calls.
  /// A null pointer gives the empty text.
  CString(const char* text);
  CString(const char* text, int length);

  /// Replaces the text by string `id` of the resource module (ResourceInstance),
  /// whatever its length. A string the module lacks, or an empty one, leaves
  /// the text empty and gives false.
  bool LoadString(UINT id);

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  operator const char*() const { return text_.c_str(); }

  /// Position of the last `ch` that is a character of its own in the ANSI
  /// code page (not the second byte of a double-byte character), or -1.
  int ReverseFind(char ch) const;

  /// The first `count` bytes; the whole text when it is shorter, empty when
  /// `count` is not positive.
  CString Left(int count) const;

  CString& operator+=(const CString& other);
  friend CString operator+(CString left, const CString& right) { return left += right; }

 private:
  std::string text_;
};
