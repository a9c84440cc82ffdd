/*
 * The constructor starts a thread that makes a window and pumps its messages; the window procedure
 * counts each WM_QUERYENDSESSION and refuses it. Both threads share the atomic handle and counter,
 * and the ready event tells when the handle is settled. Closing the window ends the thread, which
 * the destructor needs before it can join.
 */
#include "tests/e2e/end_session_watch.h"

#include <tlhelp32.h>

#include <cstring>

#include "tests/e2e/wait_bound.h"

namespace vsflip::e2e {
namespace {

constexpr char kWindowClass[] = "vsflip e2e end-session watch";

// A failed snapshot reads as not running, which ends the wait in SettledRequests.
bool WinebootRuns() {
  UniqueKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.Valid()) return false;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Process32First(snapshot.Get(), &entry); more && !found; more = Process32Next(snapshot.Get(), &entry)) {
    found = _stricmp(entry.szExeFile, "wineboot.exe") == 0;
  }
  return found;
}

}  // namespace

int EndSessionWatch::SettledRequests(uidriver::Millis bound) const {
  // The outcome is dropped: at the bound, the count so far is returned.
  uidriver::PollUntil(bound, [] { return !WinebootRuns(); });
  return m_requests.load();
}

// Manual reset, so one SetEvent lets both the constructor's and the destructor's wait through.
EndSessionWatch::EndSessionWatch() : m_ready(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  if (!m_ready.Valid()) return;
  m_thread = std::thread([this] { Run(); });
  WaitForSingleObject(m_ready.Get(), static_cast<DWORD>(kBound.count()));
}

EndSessionWatch::~EndSessionWatch() {
  if (m_thread.joinable()) {
    // A watch that was slow to start still gets its window: close that too,
    // or the thread would wait for messages for ever.
    WaitForSingleObject(m_ready.Get(), INFINITE);
    if (HWND window = m_window.load()) PostMessageA(window, WM_CLOSE, 0, 0);
    m_thread.join();
  }
}

void EndSessionWatch::Run() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassA(&windowClass);  // fails harmlessly when a watch before this one registered it
  HWND window = CreateWindowExA(0, kWindowClass, kWindowClass, WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  // Messages sent during creation arrive before this pointer is set, hence the null checks in
  // WindowProc.
  if (window) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Stored before the event is set, so whoever waited sees the final handle, or null if creation
  // failed.
  m_window.store(window);
  SetEvent(m_ready.Get());
  if (!window) return;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
}

LRESULT CALLBACK EndSessionWatch::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* watch = reinterpret_cast<EndSessionWatch*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_QUERYENDSESSION:
      if (watch) ++watch->m_requests;
      return FALSE;
    case WM_CLOSE:
      if (watch) watch->m_window.store(nullptr);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      // Makes GetMessageA return 0, which ends the loop in Run.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace vsflip::e2e
