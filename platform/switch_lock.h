#pragma once
// One switch at a time on the whole machine. The dialog and vsflipcmd, in
// any session and under any account, hold this lock from reading what to
// change to writing the event record, so two switches never interleave
// their writes (and never clear each other's temporary setup files). Kept
// free of Win32 types so the decisions around it are made, and tested, in
// portable code.

#include <chrono>

#include "platform/waits_for_others.h"

namespace vsflip {

/// How long a switch waits for another to end before it gives up and
/// changes nothing. One switch may wait for each of the three setup files
/// at three steps (opening it, putting the new text in its place, removing
/// the temporary file), each up to about 2 s of pauses: some 18 s of waits
/// before its own few milliseconds of work. 30 s outlasts such a switch
/// with room for a slow disk, and is still short enough for a person
/// watching the busy dialog, or a script's time-out, to be told.
constexpr std::chrono::milliseconds kSwitchLockWait{30000};

/// The lock's name, in the global namespace of every session. Any program
/// may make an object of that name first, so the refusals name it.
constexpr const wchar_t* kSwitchLockName = L"Global\\vsflip-switch-7d1c4b52-95e3-4f0a-9b8e-3c2f6a41d0e9";

enum class SwitchLockResult {
  Acquired,   // free, or freed within the wait
  TakenOver,  // its holder ended without releasing it (a killed run): held now
  TimedOut,   // another switch still held it at the end of the wait
  Failed,     // the lock could not be made or opened: see `error`
};

struct SwitchLockAttempt {
  SwitchLockResult result = SwitchLockResult::Failed;
  unsigned long error = 0;  // the system's error code when Failed
  bool Held() const { return result == SwitchLockResult::Acquired || result == SwitchLockResult::TakenOver; }
};

class SwitchLock {
 public:
  virtual ~SwitchLock() = default;

  /// Waits up to `wait` for the lock, and no longer once `waits` is
  /// stopped. When the attempt is Held(), the caller holds it until Release,
  /// on the same thread (the system's mutexes belong to the thread that took
  /// them).
  virtual SwitchLockAttempt Acquire(std::chrono::milliseconds wait, const WaitsForOthers& waits) = 0;
  virtual void Release() = 0;
};

/// The lock held for one scope: acquired on construction, released on
/// destruction when it was taken.
class SwitchLockHold {
 public:
  SwitchLockHold(SwitchLock& lock, std::chrono::milliseconds wait, const WaitsForOthers& waits)
      : m_lock(lock), m_attempt(lock.Acquire(wait, waits)) {}
  ~SwitchLockHold() {
    if (m_attempt.Held()) m_lock.Release();
  }
  SwitchLockHold(const SwitchLockHold&) = delete;
  SwitchLockHold& operator=(const SwitchLockHold&) = delete;

  const SwitchLockAttempt& Attempt() const { return m_attempt; }
  bool Held() const { return m_attempt.Held(); }

 private:
  SwitchLock& m_lock;
  SwitchLockAttempt m_attempt;
};

}  // namespace vsflip
