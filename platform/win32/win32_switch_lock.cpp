#include "platform/win32/win32_switch_lock.h"

#include <windows.h>
#include <sddl.h>

#include <algorithm>

namespace vsflip {
namespace {

struct FreeLocal {
  HLOCAL operator()(PSECURITY_DESCRIPTOR descriptor) const { return LocalFree(descriptor); }
};
using UniqueSecurityDescriptor = UniqueHandle<PSECURITY_DESCRIPTOR, FreeLocal>;

// Whoever runs first makes the mutex: an administrator's dialog or a
// vsflipcmd an agent runs as SYSTEM. The default DACL of SYSTEM's token
// grants Administrators nothing, so the mutex names its own: full access
// for SYSTEM and for Administrators, none inherited (P), none for anyone
// else, who could otherwise hold it and keep every switch from running.
constexpr const wchar_t* kAccess = L"D:P(A;;GA;;;SY)(A;;GA;;;BA)";

// Waiting and releasing is all a switch does with the mutex; asking for no
// more keeps an existing mutex with a narrower DACL usable.
constexpr DWORD kRights = SYNCHRONIZE | MUTEX_MODIFY_STATE;

// The wait is given up within this once waits for others are stopped (the
// session or the console is ending).
constexpr std::chrono::milliseconds kWaitSlice{100};

DWORD WaitInSlices(HANDLE mutex, std::chrono::milliseconds wait, const WaitsForOthers& waits) {
  for (;;) {
    const std::chrono::milliseconds slice = std::min(wait, kWaitSlice);
    const DWORD result = WaitForSingleObject(mutex, static_cast<DWORD>(slice.count()));
    wait -= slice;
    if (result != WAIT_TIMEOUT || wait.count() <= 0 || waits.Stopped()) return result;
  }
}

}  // namespace

Win32SwitchLock::Win32SwitchLock(const wchar_t* name) : m_name(name) {}

Win32SwitchLock::~Win32SwitchLock() {
  if (m_held) Release();
}

SwitchLockAttempt Win32SwitchLock::Acquire(std::chrono::milliseconds wait, const WaitsForOthers& waits) {
  if (m_held) return {SwitchLockResult::Failed, ERROR_TOO_MANY_POSTS};
  PSECURITY_DESCRIPTOR made = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kAccess, SDDL_REVISION_1, &made, nullptr)) {
    return {SwitchLockResult::Failed, GetLastError()};
  }
  const UniqueSecurityDescriptor descriptor(made);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.Get(), FALSE};
  m_mutex.Reset(CreateMutexExW(&attributes, m_name, 0, kRights));
  if (!m_mutex.Valid()) return {SwitchLockResult::Failed, GetLastError()};

  switch (WaitInSlices(m_mutex.Get(), wait, waits)) {
    case WAIT_OBJECT_0:
      m_held = true;
      return {SwitchLockResult::Acquired, 0};
    case WAIT_ABANDONED:
      // Its holder ended mid-switch; the setup-file step clears what such a
      // run leaves, so the next switch goes on.
      m_held = true;
      return {SwitchLockResult::TakenOver, 0};
    case WAIT_TIMEOUT:
      m_mutex.Reset();
      return {SwitchLockResult::TimedOut, 0};
    default: {
      const DWORD error = GetLastError();
      m_mutex.Reset();
      return {SwitchLockResult::Failed, error};
    }
  }
}

void Win32SwitchLock::Release() {
  if (m_held) ReleaseMutex(m_mutex.Get());
  m_held = false;
  m_mutex.Reset();
}

}  // namespace vsflip
