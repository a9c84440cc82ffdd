#pragma once
// What the icon probe (icon_probe.cpp, a DLL of its own) and the tests share:
// the message that asks it, and the window properties it answers in, which
// another process can read.

namespace vsflip::e2e {

inline constexpr char kIconProbeDll[] = "vsflip_icon_probe.dll";
inline constexpr char kIconProbeMessage[] = "vsflip-icon-probe";
inline constexpr char kIconProbeBig[] = "vsflip-icon-probe-big";
inline constexpr char kIconProbeSmall[] = "vsflip-icon-probe-small";
// Each icon's size in pixels, as MAKELONG(width, height).
inline constexpr char kIconProbeBigSize[] = "vsflip-icon-probe-big-size";
inline constexpr char kIconProbeSmallSize[] = "vsflip-icon-probe-small-size";
inline constexpr char kIconProbeAnswered[] = "vsflip-icon-probe-answered";

}  // namespace vsflip::e2e
