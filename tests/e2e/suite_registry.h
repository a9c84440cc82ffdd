#pragma once
// Lays out the suite's and the driver's registry keys for one case, on the
// real HKEY_LOCAL_MACHINE of the test prefix, in the view the program uses
// (kSuiteView). Failures are test failures.

#include <windows.h>

#include <string>
#include <vector>

#include "tests/cases/suite_layout.h"
#include "tests/e2e/registry_key.h"
#include "tests/e2e/registry_snapshot.h"

namespace vsflip::e2e {

inline constexpr char kDriverRoot[] = "SOFTWARE\\Orvane";
inline constexpr char kSuiteRoot[] = "SOFTWARE\\Orvane Corporation";

/// Deletes both roots with everything below them.
void ResetSuiteKeys();

/// Deletes a key with everything below it; nothing when it is missing.
void DeleteKey(const std::string& keyPath);

void CreateKey(const std::string& keyPath);
void PutText(const std::string& keyPath, const std::string& valueName, const std::string& text,
             REGSAM view = kSuiteView);
/// A value of any type with exactly these bytes (no zero is added).
void PutBytes(const std::string& keyPath, const std::string& valueName, DWORD type, const std::string& bytes,
              REGSAM view = kSuiteView);

/// A REG_SZ set through the wide call: a text in UTF-16, untouched by the
/// code page of this process.
void PutUtf16Text(const std::string& keyPath, const std::string& valueName, const std::wstring& text);

/// A value as the wide call reads it: its type and data, a text in UTF-16
/// with its zero; type REG_NONE when missing.
StoredValue ReadUtf16Value(const std::string& keyPath, const std::string& valueName);

/// What ReadUtf16Value gives for a REG_SZ holding `text`.
StoredValue Utf16TextValue(const std::wstring& text);

/// Each value with its type and bytes as the layout gives them.
void LayOut(const std::vector<test::SuiteSetting>& settings);

/// A text value of a key anywhere under HKEY_LOCAL_MACHINE (an empty name
/// reads the default value); empty when missing.
std::string ReadText(const std::string& keyPath, const std::string& valueName, REGSAM view = kSuiteView);

}  // namespace vsflip::e2e
