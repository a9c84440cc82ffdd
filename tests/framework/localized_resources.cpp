/*
 * Looks up strings and dialog templates of a module in one exact language and turns texts into a
 * form a test can print. Both lookups share one path: list the languages the resource exists in,
 * give up with nullptr if the wanted one is not among them, then find and lock it. A dialog
 * template is returned as a pointer into the module, so it is valid only while the module stays
 * loaded.
 */
#include "tests/framework/localized_resources.h"

#include <cstdio>

namespace vsflip::test {
namespace {

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR languages) {
  reinterpret_cast<std::vector<LANGID>*>(languages)->push_back(language);
  return TRUE;
}

const void* LocalizedResource(HMODULE module, LPCWSTR type, LPCWSTR name, LANGID language) {
  // FindResourceEx falls back to related languages; only an exact match counts here.
  std::vector<LANGID> languages = ResourceLanguages(module, type, name);
  bool present = false;
  for (LANGID found : languages) present = present || found == language;
  if (!present) return nullptr;
  HRSRC resource = FindResourceExW(module, type, name, language);
  return resource ? LockResource(LoadResource(module, resource)) : nullptr;
}

}  // namespace

std::vector<LANGID> ResourceLanguages(HMODULE module, LPCWSTR type, LPCWSTR name) {
  std::vector<LANGID> languages;
  // For a type or name the module lacks, the callback is not run and the list stays empty.
  EnumResourceLanguagesW(module, type, name, CollectLanguage, reinterpret_cast<LONG_PTR>(&languages));
  return languages;
}

std::wstring LocalizedString(HMODULE module, LANGID language, UINT id) {
  // Strings live in blocks of 16, each a length in UTF-16 units and the units.
  const auto* units = static_cast<const WCHAR*>(
      LocalizedResource(module, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(id / 16 + 1), language));  // RT_STRING
  if (units == nullptr) return {};
  // String 37 is in block 37 / 16 + 1 = 3 at index 5, so five entries are stepped over, each its
  // length unit plus its text. An unused slot has length 0 and yields an empty string.
  for (UINT index = 0; index < id % 16; ++index) units += 1 + *units;
  return std::wstring(units + 1, *units);
}

const DLGTEMPLATE* LocalizedDialog(HMODULE module, LANGID language, UINT id) {
  return static_cast<const DLGTEMPLATE*>(
      LocalizedResource(module, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(id), language));  // RT_DIALOG
}

std::string LanguageName(LANGID language) {
  char name[16];
  std::snprintf(name, sizeof name, "0x%04x", static_cast<unsigned>(language));
  return name;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  // The explicit length keeps the terminator out of the count, so size is the text alone.
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

}  // namespace vsflip::test
