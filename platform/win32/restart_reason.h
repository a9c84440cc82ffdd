#pragma once
// The reason every restart this program asks for gives Windows. It is
// recorded in the System log's shutdown event (ID 1074), where an
// administrator tells a planned restart from a crash or a user's; reason 0
// reads there as an unplanned shutdown of unknown cause.
//
// Operating System: Reconfiguration (Planned), 0x80020004, what
// `shutdown /d p:2:4` gives: a switch of the television standard
// reconfigures the driver's setup files, and this combination is one of
// those in the table of System Shutdown Reason Codes that the shutdown
// event tracker recognises. A combination outside that table (application |
// reconfiguration | planned, for one) is recorded with "No title for this
// reason could be found".

#include <windows.h>

namespace vsflip {

inline constexpr DWORD kPlannedReconfigurationReason =
    SHTDN_REASON_MAJOR_OPERATINGSYSTEM | SHTDN_REASON_MINOR_RECONFIG | SHTDN_REASON_FLAG_PLANNED;
static_assert(kPlannedReconfigurationReason == 0x80020004);

}  // namespace vsflip
