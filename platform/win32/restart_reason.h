#pragma once
// The reason every restart this program asks for gives Windows. It is
// recorded in the System log's shutdown event (ID 1074), where an
// administrator tells a planned restart from a crash or a user's; reason 0
// reads there as an unplanned shutdown of unknown cause.

#include <windows.h>

namespace vsflip {

inline constexpr DWORD kPlannedReconfigurationReason =
    SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_RECONFIG | SHTDN_REASON_FLAG_PLANNED;

}  // namespace vsflip
