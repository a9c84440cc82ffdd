#pragma once

#include "platform/code_page.h"

namespace vsflip {

/// The ANSI code page the process runs with.
class Win32CodePage final : public CodePage {
 public:
  bool IsLeadByte(unsigned char byte) const override;
  bool CanRepresent(std::u16string_view text) const override;
};

}  // namespace vsflip
