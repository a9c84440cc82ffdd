#pragma once
// The one event a switch leaves in Windows' Application log: its level and
// its text, decided here so that `vsflipcmd set` and the dialog's OK leave
// the same record for the same change.

#include <string>

#include "platform/event_log.h"
#include "switching/switch_outcomes.h"

namespace vsflip {

struct SwitchEvent {
  EventLevel level = EventLevel::Information;
  std::string text;  // UTF-8
};

/// Information for a complete switch, a warning for a partial one; the text
/// names the standard and each part's outcome, a setup file by its name.
SwitchEvent EventOf(const SwitchOutcomes& outcomes);

/// An error: the switch to the standard was refused, for the reason given.
SwitchEvent RefusedEvent(bool ntsc, const std::string& reason);

/// Reports `event`. A record that cannot be written changes nothing of what
/// the switch did, so the result is not asked for.
void Record(EventLog& log, const SwitchEvent& event);

}  // namespace vsflip
