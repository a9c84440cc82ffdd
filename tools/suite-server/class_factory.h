/*
 * Declares a heap-only COM object whose lifetime is governed by its reference count.
 */
#pragma once
// Makes NotifyDispatch objects for CoCreateInstance.

#include <windows.h>
#include <unknwn.h>

namespace vsflip::suite_server {

class ClassFactory final : public IClassFactory {
 public:
  ClassFactory();
  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  // Private, so that outside code must end the object through Release.
  ~ClassFactory();

  // Starts at one: whoever creates the factory owns that reference and must release it.
  LONG m_references = 1;
};

}  // namespace vsflip::suite_server
