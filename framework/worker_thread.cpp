#include "framework/worker_thread.h"

#include <process.h>

CWorkerThread::~CWorkerThread() { Wait(); }

bool CWorkerThread::Start(std::function<void()> work, HWND window, UINT message) {
  if (Running()) return false;
  work_ = std::move(work);
  window_ = window;
  message_ = message;
  completed_ = false;
  waitedFor_.store(false);
  // _beginthreadex rather than CreateThread: the work uses the C runtime.
  thread_.Reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadMain, this, 0, nullptr)));
  return Running();
}

bool CWorkerThread::Wait() {
  if (!Running()) return false;
  waitedFor_.store(true);
  WaitForSingleObject(thread_.Get(), INFINITE);
  thread_.Reset();
  work_ = nullptr;
  return completed_;
}

unsigned __stdcall CWorkerThread::ThreadMain(void* worker) {
  auto* self = static_cast<CWorkerThread*>(worker);
  // Nothing may unwind out of a thread's start routine.
  try {
    self->work_();
    self->completed_ = true;
  } catch (...) {
  }
  // The window's thread waits for this message; a full message queue is
  // only a moment's delay, not a reason to leave it waiting for good. Once
  // that thread waits for this one it reads no messages: a retry would never
  // end, and the message is not needed.
  while (!PostMessageW(self->window_, self->message_, 0, 0) && IsWindow(self->window_) &&
         !self->waitedFor_.load()) {
    Sleep(50);
  }
  return 0;
}
