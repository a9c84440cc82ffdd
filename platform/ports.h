#pragma once
// Everything of the machine a run of either program talks to. Each program
// builds its adapters in one place (the dialog's application object,
// vsflipcmd's main) and hands them on as one; the tests hand in doubles.

#include "platform/code_page.h"
#include "platform/event_log.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "platform/restarter.h"
#include "platform/switch_lock.h"
#include "platform/waits_for_others.h"

namespace vsflip {

struct Ports {
  Registry& registry;
  FileSystem& files;
  const CodePage& codePage;
  EventLog& eventLog;
  SwitchLock& switchLock;
  Restarter& restarter;
  WaitsForOthers& waits;
};

}  // namespace vsflip
