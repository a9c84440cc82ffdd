#pragma once
// A switch lock whose other holder is scripted: free, held by another
// switch that ends (and may change the machine) while this one waits, held
// past any wait, abandoned by a killed run, or impossible to make. It
// never sleeps; it keeps what it was asked.

#include <chrono>
#include <functional>
#include <vector>

#include "platform/switch_lock.h"

namespace vsflip::test {

class ScriptedSwitchLock : public SwitchLock {
 public:
  enum class Holder {
    None,        // free
    EndsInTime,  // another switch that ends within the wait: `whileWaiting` runs as its work
    Forever,     // another switch still running when the wait ends
    Killed,      // a run that ended holding it
    Broken,      // the lock cannot be made; Acquire fails with `error`
  };

  SwitchLockAttempt Acquire(std::chrono::milliseconds wait, const WaitsForOthers&) override {
    waits.push_back(wait);
    if (held) return {SwitchLockResult::Failed, 0x120};  // ERROR_TOO_MANY_POSTS: taken twice by one switch
    switch (holder) {
      case Holder::None: break;
      case Holder::EndsInTime:
        if (whileWaiting) whileWaiting();
        break;
      case Holder::Forever: return {SwitchLockResult::TimedOut, 0};
      case Holder::Killed:
        held = true;
        return {SwitchLockResult::TakenOver, 0};
      case Holder::Broken: return {SwitchLockResult::Failed, error};
    }
    held = true;
    return {SwitchLockResult::Acquired, 0};
  }

  void Release() override {
    held = false;
    ++releases;
  }

  Holder holder = Holder::None;
  std::function<void()> whileWaiting;
  unsigned long error = 5;  // ERROR_ACCESS_DENIED
  bool held = false;
  int releases = 0;
  std::vector<std::chrono::milliseconds> waits;
};

}  // namespace vsflip::test
