#pragma once
// How the suite's automation server is known to its callers: its class
// identifier, the one method the tool calls, and where the stand-in records
// the calls it receives. Shared by the stand-in and the tests that read it.

#include <windows.h>
#include <oaidl.h>

namespace vsflip::suite_server {

inline constexpr GUID kClassId = {0x5E1A0C42, 0x7B33, 0x4D19, {0x9A, 0x6E, 0x2F, 0x80, 0xC4, 0xD1, 0xB7, 0xA3}};
inline constexpr wchar_t kClassIdText[] = L"{5E1A0C42-7B33-4D19-9A6E-2F80C4D1B7A3}";

/// The method the tool calls at start: (VT_I4 instance, VT_I4 thread, VT_BSTR suite name) -> VT_I4.
inline constexpr DISPID kNotifyDispId = 1;

/// The part the stand-in loads by bare name when asked for an object, and
/// again as its object goes away (each time freed after use, so each load
/// searches anew): found only where its caller's DLL search looks, as the
/// suite's own parts are.
inline constexpr wchar_t kPartFileName[] = L"suiteserverpart.dll";

/// Names the file to which the stand-in appends one line per call. The tool's
/// process inherits it from whoever starts the tool; unset, nothing is recorded.
inline constexpr wchar_t kLogVariable[] = L"VSFLIP_SUITE_SERVER_LOG";

}  // namespace vsflip::suite_server
