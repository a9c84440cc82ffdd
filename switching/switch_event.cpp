/*
 * Builds the text and level of a switch's event from its outcomes, and hands a finished event to
 * the log. Building and reporting are separate, so EventOf and RefusedEvent have no side effects.
 */
#include "switching/switch_event.h"

namespace vsflip {

SwitchEvent EventOf(const SwitchOutcomes& outcomes) {
  const std::string standard = StandardName(outcomes.ntsc);
  SwitchEvent event;
  // A complete switch keeps the default level, Information.
  if (outcomes.Complete()) {
    event.text = "Telvio was switched to " + standard + ".";
  } else {
    event.level = EventLevel::Warning;
    event.text = "Telvio was partly switched to " + standard + ": the parts marked FAILED were left as they were.";
  }
  // Event Viewer shows the text as Windows text, so its lines break with CR LF.
  for (std::size_t i = 0; i < outcomes.settings.size(); ++i) {
    // The break goes before each part's line, so the text does not end in an empty one.
    event.text += "\r\n" + SettingName(i) + ": " + ResultText(outcomes.settings[i], outcomes.ntsc);
  }
  for (const SetupFileResult& file : outcomes.setupFiles) {
    event.text += "\r\n" + FileNameOf(file.path) + ": " + ResultText(file.result, outcomes.ntsc);
  }
  return event;
}

SwitchEvent RefusedEvent(bool ntsc, const std::string& reason) {
  return {EventLevel::Error, std::string("Telvio was not switched to ") + StandardName(ntsc) + ": " + reason};
}

void Record(EventLog& log, const SwitchEvent& event) { log.Report(event.level, event.text); }

}  // namespace vsflip
