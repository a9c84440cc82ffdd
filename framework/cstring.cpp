#include "framework/cstring.h"

#include "framework/resource_module.h"
#include "win32/wide_text.h"

CString::CString(const wchar_t* text) : text_(text != nullptr ? text : L"") {}

CString::CString(const wchar_t* text, int length)
    : text_(text != nullptr && length > 0 ? std::wstring(text, length) : L"") {}

CString CString::FromAnsi(std::string_view text) {
  CString wide;
  wide.text_ = vsflip::WideFromCodePage(CP_ACP, text);
  return wide;
}

bool CString::LoadString(UINT id) {
  // With no buffer, LoadStringW hands out a read-only pointer to the string
  // in the module and its length in UTF-16 units, so nothing is ever cut to
  // a buffer's size. The string there has no terminating zero.
  const wchar_t* resource = nullptr;
  int length = ::LoadStringW(ResourceInstance(), id, reinterpret_cast<LPWSTR>(&resource), 0);
  if (length <= 0 || resource == nullptr) {
    text_.clear();
    return false;
  }
  text_.assign(resource, static_cast<std::size_t>(length));
  return true;
}

int CString::ReverseFind(wchar_t ch) const {
  std::size_t last = text_.rfind(ch);
  return last == std::wstring::npos ? -1 : static_cast<int>(last);
}

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  return CString(text_.c_str(), count < GetLength() ? count : GetLength());
}

CString& CString::operator+=(const CString& other) {
  text_ += other.text_;
  return *this;
}
