// Blank-frame path derivation on any path, in code page 932 and in a
// single-byte code page, against the plain rule and a few facts that hold
// whatever the rule's details.
//
// Input: one byte of flags (bit 0: NTSC chosen, bit 1: code page 932), then
// the path.

#include <cstdint>
#include <string>

#include "platform/code_page.h"
#include "settings/write_settings.h"
#include "tests/doubles/stand_in_code_pages.h"
#include "tests/fuzz/blank_frame_reference.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vsflip;
using namespace vsflip::fuzz;

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool HasNoTwoByteOpener(const std::string& path) {
  for (unsigned char byte : path) {
    if (OpensTwoByteCharacter(byte, ReferenceCodePage::ShiftJis)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const bool ntsc = flags & 1;
  const bool shiftJis = flags & 2;
  const std::string path = input.Rest();

  static const SingleByteCodePage singleByte;
  static const ShiftJisCodePage codePage932;
  const CodePage& codePage = shiftJis ? static_cast<const CodePage&>(codePage932) : singleByte;
  const std::string derived = DeriveBlankFramePath(path, ntsc, codePage);

  const ReferenceCodePage referencePage = shiftJis ? ReferenceCodePage::ShiftJis : ReferenceCodePage::SingleByte;
  CheckEqual(derived, ReferenceBlankFramePath(path, ntsc, referencePage), "derived path differs from the plain rule");

  const std::string fileName = ntsc ? "blank.rdv.ntsc" : "blank.rdv.pal";
  Check(EndsWith(derived, fileName), "the derived path names the standard's file");
  const std::string directory = derived.substr(0, derived.size() - fileName.size());
  Check(path.compare(0, directory.size(), directory) == 0, "the directory is the old path's beginning");
  Check(directory.empty() || directory.back() == '\\', "the directory ends in a backslash");

  // The last separator in code page 932 is never after the last backslash
  // byte, and only lead bytes can move it.
  const std::string::size_type lastByte = path.rfind('\\');
  const std::size_t singleByteKeep = lastByte == std::string::npos ? 0 : lastByte + 1;
  if (!shiftJis || HasNoTwoByteOpener(path)) {
    Check(directory.size() == singleByteKeep, "without lead bytes the last backslash byte separates");
  } else {
    Check(directory.size() <= singleByteKeep, "code page 932 separates at or before the last backslash byte");
  }
  return 0;
}
