#pragma once
// The stand-in's automation object: one method, kNotifyDispId, taking
// (VT_I4, VT_I4, VT_BSTR) and returning VT_I4 0. Every call is recorded,
// including calls it refuses, so a test sees exactly what the tool sent.

#include <windows.h>
#include <oaidl.h>

namespace vsflip::suite_server {

class NotifyDispatch final : public IDispatch {
 public:
  NotifyDispatch();
  NotifyDispatch(const NotifyDispatch&) = delete;
  NotifyDispatch& operator=(const NotifyDispatch&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispId, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

 private:
  ~NotifyDispatch();

  LONG m_references = 1;
};

}  // namespace vsflip::suite_server
