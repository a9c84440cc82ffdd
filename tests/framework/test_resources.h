// IDs of the framework tests' own resources.
#pragma once

#define IDS_TEST_SHORT 1
// Strings 2 to 5: digits, 254, 255, 256 and 700 bytes long.
#define IDS_TEST_DIGITS_FIRST 2
// Japanese, Cyrillic and an accented Latin letter in one string.
#define IDS_TEST_SCRIPTS 6

#define IDD_TEST_DIALOG 200
#define IDC_TEST_OTHER 300
