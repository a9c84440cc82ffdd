#pragma once

#include <string>

#include "platform/code_page.h"

namespace vsflip {

/// The blank-frame path for the chosen standard: the directory of `path` up
/// to and including its last backslash, followed by the standard's
/// blank-frame file name. The old file name is dropped whole. A path without
/// a backslash, or an empty one, gives the bare file name. A backslash byte
/// that is the second byte of a double-byte character is no separator.
std::string DeriveBlankFramePath(const std::string& path, bool ntsc, const CodePage& codePage);

/// The same for a path in UTF-16, where every backslash unit is a separator.
std::u16string DeriveBlankFramePath(const std::u16string& path, bool ntsc);

}  // namespace vsflip
