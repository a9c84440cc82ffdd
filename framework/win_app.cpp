#include "framework/win_app.h"

#include <ole2.h>

#include <cstdlib>

namespace vsflip {
namespace {

CWinApp* current = nullptr;

}  // namespace

COleRuntime::COleRuntime() : m_result(OleInitialize(nullptr)) {}

COleRuntime::~COleRuntime() {
  if (Started()) OleUninitialize();
}

CWinApp::CWinApp() { current = this; }

CWinApp::~CWinApp() {
  if (current == this) current = nullptr;
}

BOOL CWinApp::InitInstance() { return FALSE; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* CWinApp::Current() { return current; }

void CWinApp::InitOle() { m_ole.emplace(); }

int RunApplication(HINSTANCE instance) {
  CWinApp* app = CWinApp::Current();
  if (app == nullptr) return EXIT_FAILURE;
  // Nothing may unwind out of the entry point: an exception that got this far
  // (out of memory) ends the run with a failure code rather than the
  // runtime's abort box.
  try {
    app->m_hInstance = instance;
    app->m_nThreadID = GetCurrentThreadId();
    app->InitInstance();
    int exitCode = app->ExitInstance();
    app->m_ole.reset();
    return exitCode;
  } catch (...) {
    return EXIT_FAILURE;
  }
}

}  // namespace vsflip
