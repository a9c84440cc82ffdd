#include "app/video_standard_app.h"

#include <cstdint>
#include <utility>

#include "app/com_server_folder.h"
#include "dialog/video_standard_dlg.h"
#include "framework/resource_module.h"
#include "platform/win32/win32_event_log.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_restarter.h"
#include "platform/win32/win32_switch_lock.h"
#include "win32/dll_search.h"

namespace vsflip {
namespace {

constexpr wchar_t kResourceModuleName[] = L"vsflipR.dll";

// The suite's automation server as this program calls it: one method, told
// which program and thread started and which suite it belongs to.
// {5E1A0C42-7B33-4D19-9A6E-2F80C4D1B7A3}
constexpr CLSID kSuiteServerClass = {0x5E1A0C42, 0x7B33, 0x4D19, {0x9A, 0x6E, 0x2F, 0x80, 0xC4, 0xD1, 0xB7, 0xA3}};
// Method 1: (VT_I4 instance handle, VT_I4 main thread id, VT_BSTR suite name) -> VT_I4.
constexpr DISPID kSuiteServerNotify = 1;
constexpr char kSuiteName[] = "Telvio";

CVideoStandardApp application;

}  // namespace

BOOL CVideoStandardApp::InitInstance() {
  // Without its texts and dialog the program has nothing to show: it ends
  // with no window and no message.
  CResourceModule resources = CResourceModule::LoadBesideProgram(kResourceModuleName);
  if (!resources) return FALSE;
  SetResourceModule(std::move(resources));

  // Should COM fail to start, creating the server fails too and is skipped.
  InitOle();
  m_strServerFolder = RegisteredServerFolder(kSuiteServerClass);
  {
    // The program's DLL search names the system folder alone, so what the
    // server loads by bare name from beside itself (its plug-ins, its
    // delay-loaded parts) is found only once its folder is added. Added just
    // while the program calls into the server, here for its creation and its
    // one call, and again for its release: Windows searches added folders
    // before the system folder, and the dialog's own loads must not come
    // from there.
    DllFolderAdded serverFolder(m_strServerFolder);
    if (m_dispSuite.CreateDispatch(kSuiteServerClass)) {
      NotifySuiteServer(m_hInstance, m_nThreadID, kSuiteName);
    } else {
      m_strServerFolder.clear();  // no server to release
    }
  }

  Win32Registry registry;
  Win32FileSystem files;
  Win32CodePage codePage;
  Win32EventLog eventLog;
  Win32SwitchLock switchLock;
  InteractiveRestarter restarter;
  WaitsForOthers waits;
  Ports ports{registry, files, codePage, eventLog, switchLock, restarter, waits};
  CVideoStandardDlg dialog(ports);
  m_pMainWnd = &dialog;
  // Whatever OK does has been done by the time the dialog returns.
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;
}

int CVideoStandardApp::ExitInstance() {
  {
    // A server may load a part of its own by bare name as its object goes
    // away (to save its state; a delay-loaded import used on the way out).
    const DllFolderAdded serverFolder(m_strServerFolder);
    m_dispSuite.ReleaseDispatch();
  }
  return CWinApp::ExitInstance();
}

void CVideoStandardApp::NotifySuiteServer(HINSTANCE instance, DWORD threadId, const char* suiteName) {
  // The server takes the handle as a 4-byte integer. The shipped program is
  // 32-bit, where the handle fits whole; a 64-bit build passes its low half.
  auto handle = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(instance));
  CVariant unusedResult;
  m_dispSuite.InvokeHelper(kSuiteServerNotify, DISPATCH_METHOD, &unusedResult,
                           DispatchArgument::Int4(handle), DispatchArgument::Int4(static_cast<std::int32_t>(threadId)),
                           DispatchArgument::Text(suiteName));
}

}  // namespace vsflip
