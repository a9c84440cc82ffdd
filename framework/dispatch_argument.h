#pragma once
// One argument of a late-bound call, already in its automation form and
// owned until the call is over.

#include <windows.h>

#include <cstdint>

#include "framework/variant.h"

class DispatchArgument {
 public:
  /// VT_I4.
  static DispatchArgument Int4(std::int32_t value);
  /// VT_BSTR from 8-bit text in the ANSI code page; a null pointer gives the
  /// empty text.
  static DispatchArgument Text(const char* text);

  const VARIANT& Value() const { return value_.Value(); }
  /// S_OK, or why the value could not be made (E_OUTOFMEMORY, a failed conversion).
  HRESULT Status() const { return status_; }

 private:
  DispatchArgument() = default;
  CVariant value_;
  HRESULT status_ = S_OK;
};
