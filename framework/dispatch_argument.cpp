/*
 * Builds call arguments as VARIANTs that the returned object owns. A failure leaves the variant
 * empty and sets the status, so check the status before using the value.
 */
#include "framework/dispatch_argument.h"

#include <climits>
#include <cstring>

DispatchArgument DispatchArgument::Int4(std::int32_t value) {
  DispatchArgument argument;
  VARIANT* variant = argument.value_.Receive();
  variant->vt = VT_I4;
  variant->lVal = value;
  return argument;
}

DispatchArgument DispatchArgument::Text(const char* text) {
  DispatchArgument argument;
  if (text == nullptr) text = "";
  std::size_t bytes = std::strlen(text);
  // MultiByteToWideChar takes the length as an int; longer text is refused before the cast can
  // overflow.
  if (bytes > INT_MAX) {
    argument.status_ = E_INVALIDARG;
    return argument;
  }
  int length = static_cast<int>(bytes);
  // A double-byte character becomes one UTF-16 unit, so the count is asked
  // for first rather than taken from the byte count.
  int units = length == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
  if (length != 0 && units == 0) {
    argument.status_ = HRESULT_FROM_WIN32(GetLastError());
    return argument;
  }
  // A null source only reserves room, terminator included, so empty text still gets a real
  // zero-length BSTR.
  BSTR string = SysAllocStringLen(nullptr, static_cast<UINT>(units));
  if (string == nullptr) {
    argument.status_ = E_OUTOFMEMORY;
    return argument;
  }
  if (units != 0) MultiByteToWideChar(CP_ACP, 0, text, length, string, units);
  // From here the variant owns the string and frees it.
  VARIANT* variant = argument.value_.Receive();
  variant->vt = VT_BSTR;
  variant->bstrVal = string;
  return argument;
}
