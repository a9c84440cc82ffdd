#include "framework/dispatch_driver.h"

#include <objbase.h>

#include <vector>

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

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

bool COleDispatchDriver::CreateDispatch(REFCLSID classId) {
  ReleaseDispatch();
  void* object = nullptr;
  if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_ALL, IID_IDispatch, &object))) return false;
  dispatch_ = static_cast<IDispatch*>(object);
  return dispatch_ != nullptr;
}

void COleDispatchDriver::ReleaseDispatch() {
  if (dispatch_ == nullptr) return;
  dispatch_->Release();
  dispatch_ = nullptr;
}

HRESULT COleDispatchDriver::Invoke(DISPID member, WORD flags, CVariant* result,
                                   const DispatchArgument* const* arguments, std::size_t count) {
  if (dispatch_ == nullptr) return E_UNEXPECTED;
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
  return dispatch_->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                           result != nullptr ? result->Receive() : nullptr, &exception.info, &badArgument);
}
