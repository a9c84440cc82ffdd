#include "framework/dispatch_driver.h"

#include <objbase.h>

#include <climits>
#include <cstring>
#include <vector>

namespace vsflip {
namespace {

// The strings Invoke may put in an EXCEPINFO are the caller's to free.
struct ExceptionInfo {
  EXCEPINFO info{};
  ~ExceptionInfo() {
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
  }
};

}  // namespace

DispatchArgument DispatchArgument::Int4(std::int32_t value) {
  DispatchArgument argument;
  VARIANT* variant = argument.m_value.Receive();
  variant->vt = VT_I4;
  variant->lVal = value;
  return argument;
}

DispatchArgument DispatchArgument::Text(const char* text) {
  DispatchArgument argument;
  if (text == nullptr) text = "";
  std::size_t bytes = std::strlen(text);
  if (bytes > INT_MAX) {
    argument.m_status = E_INVALIDARG;
    return argument;
  }
  int length = static_cast<int>(bytes);
  // A double-byte character becomes one UTF-16 unit, so the count is asked
  // for first rather than taken from the byte count.
  int units = length == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
  if (length != 0 && units == 0) {
    argument.m_status = HRESULT_FROM_WIN32(GetLastError());
    return argument;
  }
  BSTR string = SysAllocStringLen(nullptr, static_cast<UINT>(units));
  if (string == nullptr) {
    argument.m_status = E_OUTOFMEMORY;
    return argument;
  }
  if (units != 0) MultiByteToWideChar(CP_ACP, 0, text, length, string, units);
  VARIANT* variant = argument.m_value.Receive();
  variant->vt = VT_BSTR;
  variant->bstrVal = string;
  return argument;
}

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

bool COleDispatchDriver::CreateDispatch(REFCLSID classId) {
  ReleaseDispatch();
  void* object = nullptr;
  if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_ALL, IID_IDispatch, &object))) return false;
  m_dispatch = static_cast<IDispatch*>(object);
  return m_dispatch != nullptr;
}

void COleDispatchDriver::ReleaseDispatch() {
  if (m_dispatch == nullptr) return;
  m_dispatch->Release();
  m_dispatch = nullptr;
}

HRESULT COleDispatchDriver::Invoke(DISPID member, WORD flags, CVariant* result,
                                   const DispatchArgument* const* arguments, std::size_t count) {
  if (m_dispatch == nullptr) return E_UNEXPECTED;
  // Shallow copies in reverse order: Invoke's arguments are [in] only, so the
  // owners keep their BSTRs and free them after the call.
  std::vector<VARIANT> reversed(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (FAILED(arguments[i]->Status())) return arguments[i]->Status();
    reversed[count - 1 - i] = arguments[i]->Value();
  }
  DISPPARAMS parameters{};
  parameters.rgvarg = count != 0 ? reversed.data() : nullptr;
  parameters.cArgs = static_cast<UINT>(count);
  ExceptionInfo exception;
  UINT badArgument = 0;
  return m_dispatch->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                           result != nullptr ? result->Receive() : nullptr, &exception.info, &badArgument);
}

}  // namespace vsflip
