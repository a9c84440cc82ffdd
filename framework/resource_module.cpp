#include "framework/resource_module.h"

#include <string>
#include <utility>

#include "win32/program_path.h"

namespace vsflip {
namespace {

CResourceModule& InstalledModule() {
  static CResourceModule module;
  return module;
}

}  // namespace

CResourceModule::~CResourceModule() {
  if (m_module != nullptr) FreeLibrary(m_module);
}

CResourceModule::CResourceModule(CResourceModule&& other) noexcept : m_module(std::exchange(other.m_module, nullptr)) {}

CResourceModule& CResourceModule::operator=(CResourceModule&& other) noexcept {
  if (this != &other) {
    if (m_module != nullptr) FreeLibrary(m_module);
    m_module = std::exchange(other.m_module, nullptr);
  }
  return *this;
}

CResourceModule CResourceModule::LoadBesideProgram(const wchar_t* fileName) {
  const std::wstring programPath = ProgramPath();
  const std::size_t separator = programPath.rfind(L'\\');
  // Without a folder the name would be bare, and a bare name is looked for
  // along the search path: refuse rather than take whatever is found there.
  if (separator == std::wstring::npos) return CResourceModule();
  const std::wstring path = programPath.substr(0, separator + 1) + (fileName != nullptr ? fileName : L"");
  return CResourceModule(
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

void SetResourceModule(CResourceModule module) { InstalledModule() = std::move(module); }

HINSTANCE ResourceInstance() {
  HMODULE module = InstalledModule().Get();
  return module != nullptr ? module : GetModuleHandleW(nullptr);
}

}  // namespace vsflip
