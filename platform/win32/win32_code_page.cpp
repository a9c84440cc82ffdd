#include "platform/win32/win32_code_page.h"

#include <windows.h>

namespace vsflip {

bool Win32CodePage::IsLeadByte(unsigned char byte) const { return IsDBCSLeadByte(byte) != FALSE; }

}  // namespace vsflip
