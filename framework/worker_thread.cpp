#include "framework/worker_thread.h"

#include <process.h>

namespace vsflip {

CWorkerThread::~CWorkerThread() { Wait(); }

bool CWorkerThread::Start(std::function<void()> work, HWND window, UINT message) {
  if (Running()) return false;
  m_work = std::move(work);
  m_window = window;
  m_message = message;
  m_completed = false;
  m_waitedFor.store(false);
  // _beginthreadex rather than CreateThread: the work uses the C runtime.
  m_thread.Reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadMain, this, 0, nullptr)));
  return Running();
}

bool CWorkerThread::Wait() {
  if (!Running()) return false;
  m_waitedFor.store(true);
  WaitForSingleObject(m_thread.Get(), INFINITE);
  m_thread.Reset();
  m_work = nullptr;
  return m_completed;
}

unsigned __stdcall CWorkerThread::ThreadMain(void* worker) {
  auto* self = static_cast<CWorkerThread*>(worker);
  // Nothing may unwind out of a thread's start routine.
  try {
    self->m_work();
    self->m_completed = true;
  } catch (...) {
  }
  // The window's thread waits for this message; a full message queue is
  // only a moment's delay, not a reason to leave it waiting for good. Once
  // that thread waits for this one it reads no messages: a retry would never
  // end, and the message is not needed.
  while (!PostMessageW(self->m_window, self->m_message, 0, 0) && IsWindow(self->m_window) &&
         !self->m_waitedFor.load()) {
    Sleep(50);
  }
  return 0;
}

}  // namespace vsflip
