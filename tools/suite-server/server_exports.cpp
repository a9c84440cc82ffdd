// The four entry points COM and regsvr32 look up by name (see suiteserver.def).

#include <windows.h>
#include <objbase.h>

#include <new>

#include "tools/suite-server/class_factory.h"
#include "tools/suite-server/registration.h"
#include "tools/suite-server/server_lifetime.h"
#include "tools/suite-server/suite_server_identity.h"

namespace {

HMODULE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

}  // namespace

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
  using namespace vsflip::suite_server;
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualCLSID(classId, kClassId)) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new (std::nothrow) ClassFactory();
  if (!factory) return E_OUTOFMEMORY;
  HRESULT result = factory->QueryInterface(iid, object);
  factory->Release();
  return result;
}

STDAPI DllCanUnloadNow() { return vsflip::suite_server::CanUnload() ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() { return vsflip::suite_server::Register(ThisModule()); }

STDAPI DllUnregisterServer() { return vsflip::suite_server::Unregister(); }
