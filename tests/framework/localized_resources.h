#pragma once
// The resources of one language of a module, read as the module holds them
// (UTF-16), so a test sees what each language says with no code page in
// between and whatever language the test itself runs in.

#include <windows.h>

#include <string>
#include <vector>

namespace vsflip::test {

/// The languages `module` has resource `name` of `type` in.
std::vector<LANGID> ResourceLanguages(HMODULE module, LPCWSTR type, LPCWSTR name);

/// String `id` in exactly `language`; empty when the module lacks it.
std::wstring LocalizedString(HMODULE module, LANGID language, UINT id);

/// Dialog template `id` in exactly `language`; nullptr when the module lacks it.
const DLGTEMPLATE* LocalizedDialog(HMODULE module, LANGID language, UINT id);

/// A readable name for a failure message, "0x0407".
std::string LanguageName(LANGID language);

/// UTF-16 to UTF-8, for failure messages.
std::string Utf8(const std::wstring& text);

}  // namespace vsflip::test
