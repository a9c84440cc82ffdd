#pragma once
// TEMPORARY stand-in until the real adapter is merged; removed before this
// branch is handed over.

#include "platform/restarter.h"

namespace vsflip {

class Win32Restarter : public Restarter {
 public:
  unsigned long Restart(unsigned delaySeconds, const std::string& utf8Message) override;
};

}  // namespace vsflip
