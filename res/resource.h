// Resource IDs shared by the program and its resource module vsflipR.dll.
// The suite's tooling and the tests know these numbers: they never change.
#pragma once

// The switch dialog and its controls (IDOK and IDCANCEL are the standard 1 and 2).
#define IDD_STANDARD_DIALOG 102
#define IDC_RADIO_NTSC 1000
#define IDC_RADIO_PAL 1001
#define IDC_NOTE 1002

// Strings.
#define IDS_RESTART_QUESTION 102
#define IDS_NOTE 103
#define IDS_TITLE 104
#define IDS_CANCEL_TEXT 105
#define IDS_START_QUESTION 106
#define IDS_COMMON_KEY_WARNING 107
// After a switch that left parts on the old standard: the heading of the
// warning, then why each part was left, in a few words.
#define IDS_SWITCH_INCOMPLETE_WARNING 108
#define IDS_REASON_READ_ONLY 109
#define IDS_REASON_IN_USE 110
#define IDS_REASON_NO_ROOM_FOR_BACKUP 111
#define IDS_REASON_NOT_WRITTEN 112
// Why logging off or shutting down waits while the switch runs: short, as
// Windows shows it beside the title in its list of programs that block.
#define IDS_BUSY_SWITCHING 113
// OK did not switch: the machine's switch lock was held (by another switch,
// or by another program that took its name) or could not be opened.
#define IDS_ANOTHER_SWITCH 114
// After Yes to the restart question: Windows refused the restart, and one is
// still needed to finish the switch.
#define IDS_RESTART_REFUSED 115
// The last string ID: every language has each string from IDS_RESTART_QUESTION on.
#define IDS_LAST_STRING IDS_RESTART_REFUSED

// The application icon, in the program and in the resource module alike.
#define IDR_MAINFRAME 128

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
