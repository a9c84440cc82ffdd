// The real switch lock: a named mutex in the global namespace, held by
// threads of this process standing in for other switches (a mutex is owned
// by a thread, so another thread meets it as another process would).

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/waits_for_others.h"
#include "platform/win32/win32_switch_lock.h"
#include "win32/unique_handle.h"

namespace vsflip::test {
namespace {

using std::chrono::milliseconds;

// A name of the tests' own, so a vsflip program running in the prefix is
// never held up by them.
constexpr const wchar_t* kTestLock = L"Global\\vsflip-switch-lock-test";
// Waits that nothing stops: the session and the console go on.
const WaitsForOthers kWaiting;

// The lock held by another thread until Release; with `abandon` that
// thread ends holding it, as a killed run leaves it. A thread of Windows'
// own, so that it may end itself with the mutex still owned.
class OtherSwitch {
 public:
  explicit OtherSwitch(bool abandon)
      : m_abandon(abandon), m_held(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        m_thread(CreateThread(nullptr, 0, &OtherSwitch::Run, this, 0, nullptr)) {
    HANDLE either[] = {m_held.Get(), m_thread.Get()};
    WaitForMultipleObjects(2, either, FALSE, 30000);
  }
  ~OtherSwitch() {
    Release();
    WaitForSingleObject(m_thread.Get(), 30000);
  }
  OtherSwitch(const OtherSwitch&) = delete;
  OtherSwitch& operator=(const OtherSwitch&) = delete;
  bool Held() const { return m_attempt.Held(); }
  void Release() const { SetEvent(m_release.Get()); }

 private:
  static DWORD WINAPI Run(void* self) {
    auto& other = *static_cast<OtherSwitch*>(self);
    // Never destroyed when abandoned: its handle stays open and the mutex
    // owned past the thread's end, which Windows marks abandoned.
    auto* lock = new Win32SwitchLock(kTestLock);
    other.m_attempt = lock->Acquire(milliseconds(5000), kWaiting);
    SetEvent(other.m_held.Get());
    if (other.m_abandon) return 0;
    WaitForSingleObject(other.m_release.Get(), 30000);
    delete lock;
    return 0;
  }

  bool m_abandon;
  SwitchLockAttempt m_attempt;
  UniqueKernelHandle m_held;
  UniqueKernelHandle m_release;
  UniqueKernelHandle m_thread;
};

TEST(Win32SwitchLock, FreeIsAcquiredAndReleased) {
  for (int round = 0; round < 2; ++round) {
    Win32SwitchLock lock(kTestLock);
    EXPECT_EQ(lock.Acquire(milliseconds(0), kWaiting).result, SwitchLockResult::Acquired);
    lock.Release();
  }
  // A hold lets go by itself.
  Win32SwitchLock lock(kTestLock);
  { const SwitchLockHold hold(lock, milliseconds(0), kWaiting); EXPECT_TRUE(hold.Held()); }
  OtherSwitch other(false);
  EXPECT_TRUE(other.Held()) << "the hold was not let go";
}

TEST(Win32SwitchLock, HeldPastTheWaitTimesOut) {
  OtherSwitch other(false);
  ASSERT_TRUE(other.Held());
  Win32SwitchLock lock(kTestLock);
  const DWORD start = GetTickCount();
  EXPECT_EQ(lock.Acquire(milliseconds(300), kWaiting).result, SwitchLockResult::TimedOut);
  EXPECT_GE(GetTickCount() - start, 290u) << "it did not wait";
}

// The session or the console is ending: Windows allows seconds, so the
// wait for another switch is given up, as a held setup file is.
TEST(Win32SwitchLock, WaitIsGivenUpOnceWaitsForOthersAreStopped) {
  OtherSwitch other(false);
  ASSERT_TRUE(other.Held());
  WaitsForOthers waits;
  std::thread ending([&waits] {
    Sleep(300);
    waits.Stop();
  });
  Win32SwitchLock lock(kTestLock);
  const DWORD start = GetTickCount();
  EXPECT_EQ(lock.Acquire(milliseconds(60000), waits).result, SwitchLockResult::TimedOut);
  const DWORD waited = GetTickCount() - start;
  ending.join();
  EXPECT_GE(waited, 250u);
  EXPECT_LT(waited, 30000u) << "the wait went on after waits were stopped";
}

TEST(Win32SwitchLock, HeldThenFreedWithinTheWaitIsAcquired) {
  OtherSwitch other(false);
  ASSERT_TRUE(other.Held());
  std::thread releaser([&] {
    Sleep(300);
    other.Release();
  });
  Win32SwitchLock lock(kTestLock);
  const DWORD start = GetTickCount();
  EXPECT_EQ(lock.Acquire(milliseconds(10000), kWaiting).result, SwitchLockResult::Acquired);
  EXPECT_GE(GetTickCount() - start, 250u);
  lock.Release();
  releaser.join();
}

TEST(Win32SwitchLock, AbandonedIsTakenOver) {
  OtherSwitch killed(true);
  ASSERT_TRUE(killed.Held());
  Win32SwitchLock lock(kTestLock);
  EXPECT_EQ(lock.Acquire(milliseconds(5000), kWaiting).result, SwitchLockResult::TakenOver);
  lock.Release();
  // Taken over and released, it is an ordinary free lock again.
  EXPECT_EQ(lock.Acquire(milliseconds(0), kWaiting).result, SwitchLockResult::Acquired);
  lock.Release();
}

// Another program that made the name first leaves no lock to be had: an
// object of another kind (here an event), or a mutex whose DACL grants
// nobody anything. The attempt fails with the system's error rather than
// going on unguarded.
TEST(Win32SwitchLock, ANameTakenByAnotherProgramFails) {
  const wchar_t* name = L"Global\\vsflip-switch-lock-test-squatted";
  PSECURITY_DESCRIPTOR grantsNothing = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1, &grantsNothing, nullptr));
  SECURITY_ATTRIBUTES noAccess{sizeof noAccess, grantsNothing, FALSE};
  const struct {
    const char* name;
    std::function<HANDLE()> takeTheName;
    DWORD error;
  } rows[] = {
      {"an event", [&] { return CreateEventW(nullptr, TRUE, FALSE, name); }, ERROR_INVALID_HANDLE},
      {"a mutex nobody may open", [&] { return CreateMutexW(&noAccess, FALSE, name); }, ERROR_ACCESS_DENIED},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    UniqueKernelHandle squatter(row.takeTheName());
    ASSERT_TRUE(squatter.Valid()) << GetLastError();
    Win32SwitchLock lock(name);
    const SwitchLockAttempt attempt = lock.Acquire(milliseconds(0), kWaiting);
    EXPECT_EQ(attempt.result, SwitchLockResult::Failed);
    EXPECT_EQ(attempt.error, static_cast<unsigned long>(row.error));
  }
  LocalFree(grantsNothing);
}

// The mutex carries its own DACL: SYSTEM and Administrators, nobody else,
// nothing inherited, whoever made it.
TEST(Win32SwitchLock, MadeWithAccessForSystemAndAdministratorsOnly) {
  Win32SwitchLock lock(kTestLock);
  ASSERT_TRUE(lock.Acquire(milliseconds(0), kWaiting).Held());
  UniqueKernelHandle readable(OpenMutexW(READ_CONTROL, FALSE, kTestLock));
  ASSERT_TRUE(readable.Valid()) << GetLastError();
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetSecurityInfo(readable.Get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                            nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  wchar_t* text = nullptr;
  ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                                   DACL_SECURITY_INFORMATION, &text, nullptr));
  const std::wstring dacl(text);
  LocalFree(text);
  LocalFree(descriptor);
  // Windows keeps GENERIC_ALL mapped to the mutex's own rights.
  EXPECT_TRUE(dacl == L"D:P(A;;GA;;;SY)(A;;GA;;;BA)" || dacl == L"D:P(A;;0x1f0001;;;SY)(A;;0x1f0001;;;BA)")
      << std::string(dacl.begin(), dacl.end());
  lock.Release();
}

}  // namespace
}  // namespace vsflip::test
