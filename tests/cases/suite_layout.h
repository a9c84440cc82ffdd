#pragma once
// The suite's nine settings as tests lay them out, as plain data: the shared
// cases put them through a RegistryLab, the end-to-end tests through their
// own Win32 helpers.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/cases/suite_keys.h"
#include "tests/doubles/registry_value.h"

namespace vsflip::test {

struct SuiteSetting {
  const char* keyPath;
  const char* valueName;
  RegValue value;
};

inline std::string BlankFrameFile(bool ntsc) { return ntsc ? "blank.rdv.ntsc" : "blank.rdv.pal"; }

/// The nine settings of a suite set to `standard`, in the settings map's
/// order. Row 3's path names the standard's own blank-frame file, row 5's a
/// file of the user's own. A standard other than "PAL" and "NTSC" gives
/// numbers and a row 3 path that no switch writes, so that any write shows.
inline std::vector<SuiteSetting> SuiteLayout(const std::string& standard) {
  const bool pal = standard == "PAL";
  const bool ntsc = standard == "NTSC";
  const std::uint32_t pictureFormat = pal ? 1 : ntsc ? 0 : 7;
  const std::string blankFrame2 =
      "C:\\Program Files\\Orvane\\Telvio\\Frames\\" + (pal || ntsc ? BlankFrameFile(ntsc) : "custom.rdv");
  return {
      {kDvcr, "VidFormat", RegValue::Text(standard)},
      {kCommon, "VideoMode", RegValue::Text(standard)},
      {kQuesso2, "BlankFrameFile", RegValue::Text(blankFrame2)},
      {kBramel2, "PictureFormat", RegValue::Number(pictureFormat)},
      {kQuesso1, "BlankFrameFile", RegValue::Text("D:\\Old Suite\\custom.rdv")},
      {kBramel1, "PictureFormat", RegValue::Number(pictureFormat)},
      {kTirrow, "VideoMode", RegValue::Text(standard)},
      {kPellam, "VideoMode", RegValue::Text(standard)},
      {kKorrin, "VideoMode", RegValue::Text(standard)},
  };
}

/// Every value of that suite after a switch to the standard `ntsc` selects:
/// each setting in its own type, row 5's path now naming the standard's file
/// in its own folder, and the mode text beside it, which only the older
/// suite's key gets.
inline std::vector<SuiteSetting> SwitchedSuiteLayout(bool ntsc) {
  const std::string standard = ntsc ? "NTSC" : "PAL";
  std::vector<SuiteSetting> values = SuiteLayout(standard);
  values[4].value = RegValue::Text("D:\\Old Suite\\" + BlankFrameFile(ntsc));  // row 5
  values.push_back({kQuesso1, "VideoMode", RegValue::Text(standard)});
  return values;
}

}  // namespace vsflip::test
