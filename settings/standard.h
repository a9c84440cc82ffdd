#pragma once
// The television standard in each of the forms it takes on the machine.

#include <cstdint>

namespace vsflip {

/// The standard's name, as people write it and as the registry's text rows
/// (the mode text) hold it.
inline const char* StandardName(bool ntsc) { return ntsc ? "NTSC" : "PAL"; }

/// What the registry's number rows (picture format) hold for the standard.
inline std::uint32_t PictureFormatNumber(bool ntsc) { return ntsc ? 0u : 1u; }

/// The blank-frame file the suite uses for the standard.
inline const char* BlankFrameFileName(bool ntsc) { return ntsc ? "blank.rdv.ntsc" : "blank.rdv.pal"; }

/// The quoted token that names the standard in the driver's setup files.
inline const char* SetupFileToken(bool ntsc) { return ntsc ? "\"NTSC\"" : "\"PAL\""; }

}  // namespace vsflip
