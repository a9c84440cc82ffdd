#include "setupfile/replace_all.h"

#include <climits>

namespace vsflip {

int ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return 0;
  std::size_t match = text.find(find);
  if (match == std::string::npos) return 0;

  // Building the result beside the text keeps the work linear: shifting the
  // rest of the text once per replacement would make it quadratic.
  std::string result;
  result.reserve(text.size());
  int count = 0;
  std::size_t copied = 0;
  while (match != std::string::npos) {
    result.append(text, copied, match - copied);
    result.append(replacement);
    if (count < INT_MAX) ++count;
    copied = match + find.size();
    match = text.find(find, copied);
  }
  result.append(text, copied, std::string::npos);
  text.swap(result);
  return count;
}

}  // namespace vsflip
