/*
 * Registry key paths for tests, written without a root key; the layout of the suite's nine
 * settings pairs them with value names.
 */
#pragma once
// Key paths of the suite and the driver, as tests lay them out.

namespace vsflip::test {

inline constexpr char kDvcr[] = "SOFTWARE\\Orvane\\DVCR";
inline constexpr char kCommon[] = "SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common";
inline constexpr char kQuesso2[] = "SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Quesso";
inline constexpr char kBramel2[] = "SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Bramel";
// The older suite's two keys lack the 2.0 level, so both generations can be laid out side by side.
inline constexpr char kQuesso1[] = "SOFTWARE\\Orvane Corporation\\Telvio\\Quesso";
inline constexpr char kBramel1[] = "SOFTWARE\\Orvane Corporation\\Telvio\\Bramel";
inline constexpr char kTirrow[] = "SOFTWARE\\Orvane Corporation\\Telvio\\Tirrow";
inline constexpr char kPellam[] = "SOFTWARE\\Orvane Corporation\\Telvio\\Pellam";
inline constexpr char kKorrin[] = "SOFTWARE\\Orvane Corporation\\Telvio\\Korrin";

}  // namespace vsflip::test
