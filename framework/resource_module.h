#pragma once
// The resource module: the separate file that holds the program's dialog
// template, strings and icon. One owner keeps it loaded; every resource
// look-up goes through ResourceInstance().

#include <windows.h>

namespace vsflip {

class CResourceModule {
 public:
  CResourceModule() = default;
  ~CResourceModule();
  CResourceModule(CResourceModule&& other) noexcept;
  CResourceModule& operator=(CResourceModule&& other) noexcept;
  CResourceModule(const CResourceModule&) = delete;
  CResourceModule& operator=(const CResourceModule&) = delete;

  /// Maps `fileName` from the folder of the running program, by its full
  /// path, as an image of resources only: none of its code runs and its
  /// imports are not resolved. A file of that name in the current directory,
  /// on PATH or anywhere else is never taken. The path is built in UTF-16, so
  /// a folder whose name the ANSI code page cannot hold serves as well. Empty
  /// when the file is missing, is not a module, or the program's own path
  /// cannot be read.
  static CResourceModule LoadBesideProgram(const wchar_t* fileName);

  /// The module's handle for resource calls, or nullptr when empty.
  HMODULE Get() const { return m_module; }
  explicit operator bool() const { return m_module != nullptr; }

 private:
  explicit CResourceModule(HMODULE module) : m_module(module) {}
  HMODULE m_module = nullptr;
};

/// Makes `module` the source of every later resource look-up and keeps it
/// loaded until the process ends.
void SetResourceModule(CResourceModule module);

/// Where strings, dialog templates and icons are looked up: the module given
/// to SetResourceModule, or the program's own file until there is one.
HINSTANCE ResourceInstance();

}  // namespace vsflip
