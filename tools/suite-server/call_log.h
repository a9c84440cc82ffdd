#pragma once
// The record of one call the stand-in received, appended as one line to the
// file named by kLogVariable, so a test in another process can read it.
//
// A line is a list of key=value fields separated by blanks; numbers are
// hexadecimal with 0x, texts are quoted with \" \\ \xNN and \u{NNNN} escapes:
//
//   dispid=0x1 flags=0x1 args=0x3 named=0x0 arg1.vt=0x3 arg1=0x400000 arg2.vt=0x3
//   arg2=0x124 arg3.vt=0x8 arg3="Telvio" module=0x400000 process=0x120
//   thread=0x124 result=0x0
//
// argN are in the caller's order (the first argument is the last in rgvarg);
// an argument of a type other than VT_I4 or VT_BSTR shows only its type.
// module, process and thread are what the server sees inside the caller's
// process: GetModuleHandle(NULL), GetCurrentProcessId(), GetCurrentThreadId().
//
// The object's end, when its last reference is released, is a line of its own:
//
//   released=0x1 partError=0x0 process=0x120 thread=0x124
//
// partError: 0 when the server's part was found by bare name then, else the
// error of its load (0x7e: not found).

#include <windows.h>
#include <oaidl.h>

namespace vsflip::suite_server {

/// Appends one line for one call. Failures are ignored: recording must never
/// change what the caller sees.
void RecordCall(DISPID dispId, WORD flags, const DISPPARAMS& params, HRESULT result);
/// Appends the line of the object's end.
void RecordRelease(DWORD partError);

}  // namespace vsflip::suite_server
