#pragma once
// A late-bound call to an automation object: create it by class identifier,
// call its members through IDispatch::Invoke, release it; with the VARIANTs
// that carry the call's arguments and result, each owned until it is over.

#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace vsflip {

// A VARIANT that owns what it holds (a BSTR, an interface) and clears it when
// it goes.
class CVariant {
 public:
  CVariant() { VariantInit(&m_value); }
  ~CVariant() { VariantClear(&m_value); }
  CVariant(CVariant&& other) noexcept : m_value(other.m_value) { VariantInit(&other.m_value); }
  CVariant(const CVariant&) = delete;
  CVariant& operator=(const CVariant&) = delete;

  const VARIANT& Value() const { return m_value; }

  /// Empties the variant and hands it out to be filled, as an [out] parameter.
  VARIANT* Receive() {
    VariantClear(&m_value);
    return &m_value;
  }

 private:
  VARIANT m_value;
};

// One argument of a late-bound call, already in its automation form.
class DispatchArgument {
 public:
  /// VT_I4.
  static DispatchArgument Int4(std::int32_t value);
  /// VT_BSTR from 8-bit text in the ANSI code page; a null pointer gives the
  /// empty text.
  static DispatchArgument Text(const char* text);

  const VARIANT& Value() const { return m_value.Value(); }
  /// S_OK, or why the value could not be made (E_OUTOFMEMORY, a failed conversion).
  HRESULT Status() const { return m_status; }

 private:
  DispatchArgument() = default;
  CVariant m_value;
  HRESULT m_status = S_OK;
};

class COleDispatchDriver {
 public:
  COleDispatchDriver() = default;
  ~COleDispatchDriver();
  COleDispatchDriver(const COleDispatchDriver&) = delete;
  COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

  /// Creates an object of class `classId` (in-process or local server) and
  /// keeps its IDispatch. A connection held before is released first. False,
  /// and no connection, when the class is not registered, cannot be created
  /// or has no IDispatch; COM must have been started on this thread.
  bool CreateDispatch(REFCLSID classId);

  /// Releases the connection; does nothing when there is none.
  void ReleaseDispatch();

  /// Calls member `member` with `flags` (DISPATCH_METHOD, DISPATCH_PROPERTYGET:
  /// a property put needs a named argument this helper does not pass) and
  /// the given DispatchArgument values, in the member's own order, first to
  /// last; they reach Invoke reversed (rgvarg[0] is the last), as automation
  /// requires. The arguments stay owned by the caller's DispatchArgument
  /// objects and `result`, which receives the return value when it is not
  /// null, by the caller; Invoke gets no ownership of either. Returns
  /// Invoke's HRESULT as it is, so a failure of the member itself is the
  /// caller's to handle or ignore, and throws nothing; E_UNEXPECTED with no
  /// connection; an argument's own failure without calling.
  template <typename... Arguments>
  HRESULT InvokeHelper(DISPID member, WORD flags, CVariant* result, const Arguments&... arguments) {
    const std::array<const DispatchArgument*, sizeof...(Arguments)> list{&arguments...};
    return Invoke(member, flags, result, list.data(), list.size());
  }

 private:
  HRESULT Invoke(DISPID member, WORD flags, CVariant* result, const DispatchArgument* const* arguments,
                 std::size_t count);

  IDispatch* m_dispatch = nullptr;
};

}  // namespace vsflip
