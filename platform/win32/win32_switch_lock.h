#pragma once
// The machine's switch lock: one named mutex in the global namespace, so
// that a switch in another session (a remote desktop, a service's session
// 0) waits too.

#include "platform/switch_lock.h"
#include "win32/unique_handle.h"

namespace vsflip {

class Win32SwitchLock : public SwitchLock {
 public:
  /// The lock every vsflip program shares; tests may name one of their own.
  explicit Win32SwitchLock(const wchar_t* name = kSwitchLockName);
  ~Win32SwitchLock() override;
  Win32SwitchLock(const Win32SwitchLock&) = delete;
  Win32SwitchLock& operator=(const Win32SwitchLock&) = delete;

  /// Opens (or makes) the mutex and waits for it. A holder that ended
  /// without releasing it (WAIT_ABANDONED) hands it over. Only the thread
  /// that acquired it may release it.
  SwitchLockAttempt Acquire(std::chrono::milliseconds wait, const WaitsForOthers& waits) override;
  void Release() override;

 private:
  const wchar_t* m_name;
  UniqueKernelHandle m_mutex;
  bool m_held = false;
};

}  // namespace vsflip
