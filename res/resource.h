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

// The application icon, in the program and in the resource module alike.
#define IDR_MAINFRAME 128

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
