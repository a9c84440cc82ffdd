#include "switching/dialog_switch.h"

#include <array>

#include "settings/setting_values.h"
#include "switching/switch_event.h"
#include "switching/switch_outcomes.h"

namespace vsflip {

DialogSwitch SwitchFoundSettings(Registry& registry, FileSystem& files, const CodePage& codePage, EventLog& log,
                                 SwitchLock& lock, std::chrono::milliseconds wait, const SettingsRecord& found) {
  DialogSwitch result;
  const SwitchLockHold hold(lock, wait);
  result.lock = hold.Attempt();
  if (!hold.Held()) return result;
  // Read only for the record of what changed: what to write was settled
  // when the dialog opened.
  const std::array<SettingValue, 9> before = ReadSettingValues(registry, codePage);
  SettingsRecord record = found;  // the switch derives the blank-frame paths in it
  result.report = SwitchStandard(registry, files, codePage, record);
  Record(log, EventOf(OutcomesOf(result.report, before, record.m_bNtsc, codePage)));
  return result;
}

}  // namespace vsflip
