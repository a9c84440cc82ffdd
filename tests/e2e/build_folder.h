#pragma once
// Where the built files are: the test program runs from the build folder,
// beside vsflip.exe, vsflipR.dll and the stand-in suite server.

#include <string>

namespace vsflip::e2e {

std::string BuildFolder();
std::string ToolPath();            // vsflip.exe
std::string ResourceModulePath();  // vsflipR.dll
std::string SuiteServerPath();     // suiteserver.dll

/// A fresh, empty folder of this name under the temporary folder.
std::string FreshScratchFolder(const std::string& name);
/// The same for a name in any script, one the ANSI code page may lack.
std::wstring FreshScratchFolder(const std::wstring& name);

/// Copies a file; false when that fails.
bool CopyInto(const std::string& file, const std::string& folder);
bool CopyInto(const std::string& file, const std::wstring& folder);

}  // namespace vsflip::e2e
