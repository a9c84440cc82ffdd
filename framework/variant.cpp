/*
 * Hands over or empties an owned VARIANT.
 */
#include "framework/variant.h"

CVariant& CVariant::operator=(CVariant&& other) noexcept {
  if (this != &other) {
    VariantClear(&value_);
    value_ = other.value_;
    // Otherwise both destructors would free the same contents.
    VariantInit(&other.value_);
  }
  return *this;
}

VARIANT* CVariant::Receive() {
  VariantClear(&value_);
  return &value_;
}
