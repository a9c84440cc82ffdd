#include "framework/resource_module.h"

#include <utility>
#include <vector>

#include "framework/cstring.h"

namespace {

CResourceModule& InstalledModule() {
  static CResourceModule module;
  return module;
}

// The running program's full path, however long; empty if it cannot be read.
CString ProgramPath() {
  // GetModuleFileNameW cuts a path that does not fit and still reports
  // success, so a full buffer means "try a larger one". A cut path would name
  // some other folder. The longest path Windows has is 32767 UTF-16 units.
  // The "A" call would turn a character the ANSI code page lacks into '?'
  // and name a folder that does not exist.
  constexpr DWORD kLongestPath = 32768;
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return CString();
    if (length < buffer.size()) return CString(buffer.data(), static_cast<int>(length));
    if (buffer.size() >= kLongestPath) return CString();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

CResourceModule::~CResourceModule() {
  if (module_ != nullptr) FreeLibrary(module_);
}

CResourceModule::CResourceModule(CResourceModule&& other) noexcept : module_(std::exchange(other.module_, nullptr)) {}

CResourceModule& CResourceModule::operator=(CResourceModule&& other) noexcept {
  if (this != &other) {
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = std::exchange(other.module_, nullptr);
  }
  return *this;
}

CResourceModule CResourceModule::LoadBesideProgram(const wchar_t* fileName) {
  CString programPath = ProgramPath();
  int separator = programPath.ReverseFind(L'\\');
  // Without a folder the name would be bare, and a bare name is looked for
  // along the search path: refuse rather than take whatever is found there.
  if (separator < 0) return CResourceModule();
  CString path = programPath.Left(separator + 1) + fileName;
  return CResourceModule(
      LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

void SetResourceModule(CResourceModule module) { InstalledModule() = std::move(module); }

HINSTANCE ResourceInstance() {
  HMODULE module = InstalledModule().Get();
  return module != nullptr ? module : GetModuleHandleW(nullptr);
}
