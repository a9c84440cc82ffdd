/*
 * Judges a part's standard from content already read, and whether a list of such judgements
 * agrees. Nothing here touches the registry or a file: callers pass in a setting's value or a
 * file's token counts, then may hand the collected results to Agree or turn one into a word with
 * Name.
 */
#include "switching/part_standard.h"

#include <algorithm>

#include "settings/standard.h"

namespace vsflip {
namespace {

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// Only what follows the last backslash is compared, so the folder plays no part; a path without a
// backslash is taken whole as the file name.
PartStandard BlankFrameStandard(const std::string& path, const CodePage& codePage) {
  const std::size_t backslash = FindLastCharacter(path, '\\', codePage);
  const std::string fileName = backslash == std::string::npos ? path : path.substr(backslash + 1);
  for (bool ntsc : {true, false}) {
    if (EqualIgnoringAsciiCase(fileName, BlankFrameFileName(ntsc))) return ntsc ? PartStandard::Ntsc : PartStandard::Pal;
  }
  return PartStandard::None;
}

}  // namespace

const char* Name(PartStandard standard) {
  switch (standard) {
    case PartStandard::Ntsc: return "NTSC";
    case PartStandard::Pal: return "PAL";
    case PartStandard::Mixed: return "mixed";
    case PartStandard::Other: return "other";
    case PartStandard::None: return "none";
    case PartStandard::Unreadable: return "unreadable";
  }
  // Reached only by a value outside the enumeration. With no default label, compilers that check
  // switches can warn when a new enumerator lacks a word.
  return "?";
}

// The row decides what is compared: the file name for the two blank-frame rows, the number for a
// Number row, the text for the others.
PartStandard StandardOf(const SettingRow& row, const SettingValue& value, const CodePage& codePage) {
  if (row.kept == Kept::BlankFrame1 || row.kept == Kept::BlankFrame2) return BlankFrameStandard(value.text, codePage);
  for (bool ntsc : {true, false}) {
    const bool matches = row.kind == ValueKind::Number ? value.number == PictureFormatNumber(ntsc)
                                                       : value.text == ModeText(ntsc);
    if (matches) return ntsc ? PartStandard::Ntsc : PartStandard::Pal;
  }
  return PartStandard::Other;
}

// Counts matter only as zero or more: 5 NTSC and 1 PAL is Mixed, not a majority for NTSC.
PartStandard StandardOf(const TokenCount& tokens) {
  if (tokens.status != FileStatus::Ok) return PartStandard::Unreadable;
  if (tokens.ntsc > 0 && tokens.pal > 0) return PartStandard::Mixed;
  if (tokens.ntsc > 0) return PartStandard::Ntsc;
  if (tokens.pal > 0) return PartStandard::Pal;
  return PartStandard::None;
}

bool Agree(const std::vector<PartStandard>& parts) {
  const auto has = [&](PartStandard s) { return std::find(parts.begin(), parts.end(), s) != parts.end(); };
  if (has(PartStandard::Mixed) || has(PartStandard::Other) || has(PartStandard::Unreadable)) return false;
  return !(has(PartStandard::Ntsc) && has(PartStandard::Pal));
}

}  // namespace vsflip
