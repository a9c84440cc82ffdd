#pragma once
// TEMPORARY stand-in until the real adapter is merged; removed before this
// branch is handed over.

#include "platform/event_log.h"

namespace vsflip {

class Win32EventLog : public EventLog {
 public:
  bool Report(EventLevel level, const std::string& utf8Text) override;
};

}  // namespace vsflip
