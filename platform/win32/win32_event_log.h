#pragma once
// The switch's record in Windows' Application log, under the source "vsflip".

#include "platform/event_log.h"

namespace vsflip {

class Win32EventLog : public EventLog {
 public:
  /// Registers the source first where that is needed and allowed (see
  /// event_source_registration.h), then reports one event of the level's
  /// type and ID whose one insertion string is the text. Never throws.
  bool Report(EventLevel level, const std::string& utf8Text) override;
};

}  // namespace vsflip
