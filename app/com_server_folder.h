#pragma once
// The folder an in-process COM server is registered in, so that what the
// server later loads by bare name from beside itself is found.

#include <windows.h>

#include <string>

namespace vsflip {

/// The folder of the in-process server registered machine-wide for
/// `classId`: the default value of
/// HKLM\SOFTWARE\Classes\CLSID\{classId}\InprocServer32 in this process's
/// own registry view, the one COM creates the class from for this process
/// (for the 32-bit program on 64-bit Windows the 32-bit view, where the
/// 32-bit suite registers it), REG_SZ or REG_EXPAND_SZ (expanded). Machine-wide only: COM creates no per-user
/// class for an elevated program, and a folder a user registered must not
/// become a place the elevated program loads DLLs from. Empty when the class
/// is not registered so, or its path is not absolute.
std::wstring RegisteredServerFolder(const CLSID& classId);

/// The folder of `path`, without a trailing backslash except at a drive's
/// root ("C:\"), when `path` is absolute: a drive letter, colon and
/// backslash, or a UNC path ("\\server\share\..."). Empty for a bare name,
/// a relative path, a path rooted on the current drive ("\dir\x.dll") or
/// relative to a drive's current folder ("C:x.dll").
std::wstring FolderOfAbsolutePath(const std::wstring& path);

}  // namespace vsflip
