#include "framework/cstring.h"

#include <vector>

#include "framework/resource_module.h"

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
  int last = -1;
  for (std::size_t i = 0; i < text_.size();) {
    if (text_[i] == ch) last = static_cast<int>(i);
    // A lead byte as the very last byte is a broken character of one byte.
    bool doubleByte = IsDBCSLeadByte(static_cast<BYTE>(text_[i])) && i + 1 < text_.size();
    i += doubleByte ? 2 : 1;
  }
  return last;
}

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  return CString(text_.c_str(), count < GetLength() ? count : GetLength());
}

CString& CString::operator+=(const CString& other) {
  text_ += other.text_;
  return *this;
}
