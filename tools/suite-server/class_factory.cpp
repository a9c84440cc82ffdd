/*
 * Hands out NotifyDispatch objects through COM's class factory interface. The factory counts its
 * own references, deletes itself at zero, and pairs ObjectCreated with ObjectDestroyed over its
 * life.
 */
#include "tools/suite-server/class_factory.h"

#include <new>

#include "tools/suite-server/notify_dispatch.h"
#include "tools/suite-server/server_lifetime.h"
#include "tools/suite-server/suite_server_identity.h"

namespace vsflip::suite_server {

ClassFactory::ClassFactory() { ObjectCreated(); }
ClassFactory::~ClassFactory() { ObjectDestroyed(); }

HRESULT ClassFactory::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG ClassFactory::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }

ULONG ClassFactory::Release() {
  LONG left = InterlockedDecrement(&m_references);
  if (left == 0) delete this;
  // Uses the local copy because the object, and m_references with it, may be gone by now.
  return static_cast<ULONG>(left);
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  // Without its part the server cannot serve, as the suite's cannot.
  if (const DWORD error = UseOwnPart(); error != 0) return HRESULT_FROM_WIN32(error);
  auto* dispatch = new (std::nothrow) NotifyDispatch();
  if (!dispatch) return E_OUTOFMEMORY;
  HRESULT result = dispatch->QueryInterface(iid, object);
  // QueryInterface took the caller's reference; this drops the creating one, so an interface it
  // refuses leaves no object behind.
  dispatch->Release();
  return result;
}

HRESULT ClassFactory::LockServer(BOOL lock) {
  // Qualified, since the plain name would find this method and recurse.
  suite_server::LockServer(lock != FALSE);
  return S_OK;
}

}  // namespace vsflip::suite_server
