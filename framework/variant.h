#pragma once
// A VARIANT that owns what it holds (a BSTR, an interface) and clears it when
// it goes.

#include <windows.h>
#include <oleauto.h>

class CVariant {
 public:
  CVariant() { VariantInit(&value_); }
  ~CVariant() { VariantClear(&value_); }
  CVariant(CVariant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
  CVariant(const CVariant&) = delete;
  CVariant& operator=(const CVariant&) = delete;

  const VARIANT& Value() const { return value_; }

  /// Empties the variant and hands it out to be filled, as an [out] parameter.
  VARIANT* Receive() {
    VariantClear(&value_);
    return &value_;
  }

 private:
  VARIANT value_;
};
