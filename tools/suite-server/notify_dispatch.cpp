#include "tools/suite-server/notify_dispatch.h"

#include "tools/suite-server/call_log.h"
#include "tools/suite-server/server_lifetime.h"
#include "tools/suite-server/suite_server_identity.h"

namespace vsflip::suite_server {
namespace {

// The checks an automation server makes before it runs a method, strict on
// types so that a caller passing anything but (VT_I4, VT_I4, VT_BSTR) fails.
HRESULT CheckNotifyCall(WORD flags, const DISPPARAMS& params, UINT* argError) {
  if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
  if (params.cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  if (params.cArgs != 3) return DISP_E_BADPARAMCOUNT;
  static constexpr VARTYPE kExpected[3] = {VT_I4, VT_I4, VT_BSTR};
  for (UINT position = 0; position < 3; ++position) {
    UINT index = 2 - position;  // rgvarg holds the arguments last first
    if (params.rgvarg[index].vt != kExpected[position]) {
      if (argError) *argError = index;
      return DISP_E_TYPEMISMATCH;
    }
  }
  return S_OK;
}

}  // namespace

NotifyDispatch::NotifyDispatch() { ObjectCreated(); }
NotifyDispatch::~NotifyDispatch() {
  // Loads its part once more on the way out, as a server saving its state
  // does, and records whether the caller's DLL search still found it.
  RecordRelease(UseOwnPart());
  ObjectDestroyed();
}

HRESULT NotifyDispatch::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG NotifyDispatch::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }

ULONG NotifyDispatch::Release() {
  LONG left = InterlockedDecrement(&m_references);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT NotifyDispatch::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT NotifyDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT NotifyDispatch::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
  // The tool calls by identifier; names are not part of the contract.
  for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT NotifyDispatch::Invoke(DISPID dispId, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO*, UINT* argError) {
  static const DISPPARAMS kNoParams = {nullptr, nullptr, 0, 0};
  const DISPPARAMS& given = params ? *params : kNoParams;

  HRESULT outcome = S_OK;
  if (!IsEqualIID(iid, IID_NULL)) {
    outcome = DISP_E_UNKNOWNINTERFACE;
  } else if (dispId != kNotifyDispId) {
    outcome = DISP_E_MEMBERNOTFOUND;
  } else {
    outcome = CheckNotifyCall(flags, given, argError);
  }
  RecordCall(dispId, flags, given, outcome);

  if (SUCCEEDED(outcome) && result) {
    VariantInit(result);
    result->vt = VT_I4;
    result->lVal = 0;
  }
  return outcome;
}

}  // namespace vsflip::suite_server
