#pragma once
// An event log that keeps what it is given, and can be told to fail.

#include <string>
#include <vector>

#include "platform/event_log.h"

namespace vsflip::test {

class RecordingEventLog : public EventLog {
 public:
  struct Event {
    EventLevel level;
    std::string text;
  };

  bool Report(EventLevel level, const std::string& utf8Text) override {
    events.push_back({level, utf8Text});
    return !fail;
  }

  std::vector<Event> events;  // every event asked for, reported or not
  bool fail = false;
};

}  // namespace vsflip::test
