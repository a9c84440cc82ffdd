#pragma once
// The suite's automation server as this program calls it: one method, told
// which program and thread started and which suite it belongs to.

#include <windows.h>

namespace vsflip {

/// {5E1A0C42-7B33-4D19-9A6E-2F80C4D1B7A3}
inline constexpr CLSID kSuiteServerClass = {0x5E1A0C42, 0x7B33, 0x4D19, {0x9A, 0x6E, 0x2F, 0x80, 0xC4, 0xD1, 0xB7, 0xA3}};

/// Method 1: (VT_I4 instance handle, VT_I4 main thread id, VT_BSTR suite name) -> VT_I4.
inline constexpr DISPID kSuiteServerNotify = 1;

inline constexpr char kSuiteName[] = "Telvio";

}  // namespace vsflip
