#pragma once
// The whole-text token replacement that the tests and the fuzz target hold
// the streaming rewrite against.

#include <climits>
#include <string>
#include <string_view>

namespace vsflip::test {

/// Replaces every `find` in `text` from left to right: matches never overlap,
/// inserted text is not searched again, an empty `find` matches nothing.
/// Returns the count, stopping at INT_MAX. Linear in the text's length.
inline int ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return 0;
  // Building the result beside the text keeps it linear: shifting the rest
  // of the text at each replacement would make it quadratic.
  std::string result;
  result.reserve(text.size());
  int count = 0;
  std::size_t copied = 0;
  for (std::size_t match = text.find(find); match != std::string::npos; match = text.find(find, copied)) {
    result.append(text, copied, match - copied).append(replacement);
    if (count < INT_MAX) ++count;
    copied = match + find.size();
  }
  result.append(text, copied, std::string::npos);
  text.swap(result);
  return count;
}

}  // namespace vsflip::test
