#include "framework/cstring.h"

#include <vector>

#include "framework/resource_module.h"
#include "platform/win32/win32_code_page.h"

CString::CString(const char* text) : text_(text != nullptr ? text : "") {}

CString::CString(const char* text, int length) : text_(text != nullptr && length > 0 ? std::string(text, length) : "") {}

bool CString::LoadString(UINT id) {
  // LoadStringA cuts a string to the buffer and gives no other sign of it
  // than filling the buffer, so a full buffer is retried with a larger one. A
  // string table entry holds at most 65535 UTF-16 units, two bytes each at
  // most in a double-byte code page.
  constexpr std::size_t kLargestString = 2 * 65535 + 1;
  std::vector<char> buffer(256);
  for (;;) {
    int copied = ::LoadStringA(ResourceInstance(), id, buffer.data(), static_cast<int>(buffer.size()));
    if (copied <= 0) {
      text_.clear();
      return false;
    }
    if (static_cast<std::size_t>(copied) + 1 < buffer.size() || buffer.size() >= kLargestString) {
      text_.assign(buffer.data(), static_cast<std::size_t>(copied));
      return true;
    }
    buffer.resize(buffer.size() * 2 < kLargestString ? buffer.size() * 2 : kLargestString);
  }
}

int CString::ReverseFind(char ch) const {
  std::size_t last = vsflip::FindLastCharacter(text_, ch, vsflip::Win32CodePage());
  return last == std::string::npos ? -1 : static_cast<int>(last);
}

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  return CString(text_.c_str(), count < GetLength() ? count : GetLength());
}

CString& CString::operator+=(const CString& other) {
  text_ += other.text_;
  return *this;
}
