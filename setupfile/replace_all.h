#pragma once
// Replacement of one quoted token by another inside a piece of text.

#include <string>
#include <string_view>

namespace vsflip {

/// Replaces every occurrence of `find` in `text` by `replacement`, from left
/// to right: matching is byte for byte, matches never overlap, and inserted
/// text is never searched again. Returns the number of replacements (at most
/// INT_MAX is counted); an empty `find` matches nothing. Runs in time linear
/// in the text's length, however many tokens it holds.
int ReplaceAll(std::string& text, std::string_view find, std::string_view replacement);

}  // namespace vsflip
