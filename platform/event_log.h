#pragma once
// The record a switch leaves for administrators: one event in Windows'
// Application log. Kept free of Win32 types so the decision of when and what
// to report is made, and tested, in portable code.

#include <string>

namespace vsflip {

enum class EventLevel {
  Information,  // a complete switch
  Warning,      // a partial switch
  Error,        // a refused switch
};

class EventLog {
 public:
  virtual ~EventLog() = default;

  /// Reports one event whose text is `utf8Text`. False when it could not be
  /// reported; callers carry on as if it had been, since a record that
  /// cannot be written never changes what a switch did.
  virtual bool Report(EventLevel level, const std::string& utf8Text) = 0;
};

}  // namespace vsflip
