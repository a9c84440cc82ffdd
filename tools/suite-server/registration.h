#pragma once
// Registration of the stand-in as the suite's automation server in the
// machine-wide class registry of the current Windows (or Wine prefix).

#include <windows.h>

namespace vsflip::suite_server {

/// Writes HKLM\Software\Classes\CLSID\{class id}\InprocServer32, in this
/// process's own registry view, with the full path of `module` as its
/// default value and ThreadingModel=Apartment.
HRESULT Register(HMODULE module);

/// Removes HKLM\Software\Classes\CLSID\{class id} with everything below it
/// from the same view; succeeds when it was not there.
HRESULT Unregister();

}  // namespace vsflip::suite_server
