#pragma once
// How many of each standard's quoted tokens a setup file holds, counted by
// the same streaming pass that rewrites it: the same text-mode rules (a
// Ctrl-Z ends the text), 8-bit and UTF-16 files alike.

#include <string>

#include "platform/file_system.h"

namespace vsflip {

struct TokenCount {
  FileStatus status = FileStatus::Ok;  // NotFound when there is no such file
  long long ntsc = 0;
  long long pal = 0;
};

/// Reads the file (opened for reading only) and writes nothing.
TokenCount CountTokens(FileSystem& files, const std::string& path);

}  // namespace vsflip
