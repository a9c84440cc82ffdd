#pragma once
// Work run on a thread of its own, so that the window's thread goes on
// reading its messages meanwhile; a message posted to a window says it has
// ended. The work must need nothing of the window's thread: no window of it,
// and no COM object of its apartment.

#include <windows.h>

#include <atomic>
#include <functional>

#include "win32/unique_handle.h"

namespace vsflip {

class CWorkerThread {
 public:
  CWorkerThread() = default;
  /// Waits for work still running: nothing it uses may go before it ends.
  ~CWorkerThread();
  CWorkerThread(const CWorkerThread&) = delete;
  CWorkerThread& operator=(const CWorkerThread&) = delete;

  /// Runs `work` on a new thread and, once it has ended, posts `message` to
  /// `window` (as long as the window exists). False when no thread could be
  /// started (then nothing runs and nothing is posted), or when work started
  /// earlier has not been waited for.
  bool Start(std::function<void()> work, HWND window, UINT message);

  /// Waits for the work to end. True when it ran to its end; false when it
  /// threw (running out of memory) or none was started. The work's message may
  /// still come after it returns.
  bool Wait();

  bool Running() const { return m_thread.Valid(); }

 private:
  static unsigned __stdcall ThreadMain(void* worker);

  std::function<void()> m_work;
  HWND m_window = nullptr;
  UINT m_message = 0;
  bool m_completed = false;
  // Set once the window's thread waits: it reads no message meanwhile, and
  // the work's end needs no more telling.
  std::atomic<bool> m_waitedFor{false};
  UniqueKernelHandle m_thread;
};

}  // namespace vsflip
