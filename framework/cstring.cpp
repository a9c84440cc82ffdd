#include "framework/cstring.h"

#include "framework/resource_module.h"
#include "win32/wide_text.h"

namespace vsflip {

CString::CString(const wchar_t* text) : m_text(text != nullptr ? text : L"") {}

CString::CString(const wchar_t* text, int length)
    : m_text(text != nullptr && length > 0 ? std::wstring(text, length) : L"") {}

CString CString::FromAnsi(std::string_view text) {
  CString wide;
  wide.m_text = WideFromCodePage(CP_ACP, text);
  return wide;
}

bool CString::LoadString(UINT id) {
  // With no buffer, LoadStringW hands out a read-only pointer to the string
  // in the module and its length in UTF-16 units, so nothing is ever cut to
  // a buffer's size. The string there has no terminating zero.
  const wchar_t* resource = nullptr;
  int length = ::LoadStringW(ResourceInstance(), id, reinterpret_cast<LPWSTR>(&resource), 0);
  if (length <= 0 || resource == nullptr) {
    m_text.clear();
    return false;
  }
  m_text.assign(resource, static_cast<std::size_t>(length));
  return true;
}

int CString::ReverseFind(wchar_t ch) const {
  std::size_t last = m_text.rfind(ch);
  return last == std::wstring::npos ? -1 : static_cast<int>(last);
}

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  return CString(m_text.c_str(), count < GetLength() ? count : GetLength());
}

CString& CString::operator+=(const CString& other) {
  m_text += other.m_text;
  return *this;
}

}  // namespace vsflip
