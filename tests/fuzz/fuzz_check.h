#pragma once
// A failed check in a fuzz target: says what broke, shows the values that
// disagree, and aborts so libFuzzer keeps the input that did it.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vsflip::fuzz {

/// Bytes as C escapes, so binary texts and code page 932 paths stay readable.
inline std::string Escaped(const std::string& bytes) {
  std::string shown;
  for (unsigned char byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
      shown += static_cast<char>(byte);
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    }
  }
  return '"' + shown + '"';
}

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "\nFUZZ CHECK FAILED: %s\n", what.c_str());
  std::abort();
}

inline void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

inline void CheckEqual(const std::string& actual, const std::string& expected, const char* what) {
  if (actual == expected) return;
  Fail(std::string(what) + "\n  got      " + Escaped(actual) + "\n  expected " + Escaped(expected));
}

}  // namespace vsflip::fuzz
