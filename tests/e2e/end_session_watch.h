#pragma once
// A restart or shutdown requested by a program under Wine (ExitWindowsEx)
// asks every top-level window of the prefix whether the session may end,
// then ends the processes that agreed. This hidden window of the test
// process is asked like all others: it counts the requests and refuses
// them, so a restart requested by mistake shows up as a count instead of
// ending the test and every other process in the shared test prefix.

#include <windows.h>

#include <atomic>
#include <thread>

#include "tools/uidriver/poll.h"
#include "win32/unique_handle.h"

namespace vsflip::e2e {

class EndSessionWatch {
 public:
  /// Creates the window on a thread of its own that answers at once,
  /// whatever the test's own thread is waiting for.
  EndSessionWatch();
  ~EndSessionWatch();
  EndSessionWatch(const EndSessionWatch&) = delete;
  EndSessionWatch& operator=(const EndSessionWatch&) = delete;

  /// Whether the window exists and is listening.
  bool Watching() const { return m_window.load() != nullptr; }
  /// How often ending the session was asked for since the watch began,
  /// once Wine's end-session helper (wineboot), which a restart request
  /// starts and which outlives the program that started it, has finished
  /// asking; at most `bound` is spent waiting for it.
  int SettledRequests(uidriver::Millis bound) const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Run();

  UniqueKernelHandle m_ready;  // set once the thread has made its window, or failed to
  std::atomic<HWND> m_window{nullptr};
  std::atomic<int> m_requests{0};
  std::thread m_thread;
};

}  // namespace vsflip::e2e
