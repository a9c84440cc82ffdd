#include "dialog/video_standard_dlg.h"

#include <chrono>
#include <utility>

#include "dialog/after_switch.h"
#include "framework/cstring.h"
#include "framework/resource_module.h"
#include "framework/wnd.h"
#include "res/resource.h"
#include "settings/detect_settings.h"
#include "settings/write_settings.h"
#include "switching/switch.h"

namespace vsflip {

CVideoStandardDlg::CVideoStandardDlg(Ports& ports)
    : CDialog(IDD_STANDARD_DIALOG),
      // Only the resource module's icon: a module without one leaves the
      // window without an icon rather than borrowing the program's. LoadIcon's
      // icons are shared and never destroyed.
      m_hIcon(LoadIconA(vsflip::ResourceInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME))),
      // Not shared: a shared icon is cached at the first size asked for.
      m_smallIcon(static_cast<HICON>(LoadImageA(vsflip::ResourceInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                LR_DEFAULTCOLOR))),
      m_ports(ports) {}

BOOL CVideoStandardDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.Get()));

  vsflip::CString title, note, cancelText, startQuestion, commonKeyWarning;
  title.LoadString(IDS_TITLE);
  note.LoadString(IDS_NOTE);
  cancelText.LoadString(IDS_CANCEL_TEXT);
  startQuestion.LoadString(IDS_START_QUESTION);
  commonKeyWarning.LoadString(IDS_COMMON_KEY_WARNING);

  SetWindowText(title);
  SetDlgItemText(IDC_NOTE, note);
  SetDlgItemText(IDCANCEL, cancelText);

  // Either way the set-up below still runs; after EndDialog the dialog
  // closes as soon as it is done, without taking any input.
  if (MessageBox(startQuestion, title, MB_YESNO | MB_ICONQUESTION) == IDNO) EndDialog(0);

  if (!MayChangeSuiteSettings()) {
    MessageBox(commonKeyWarning, title, MB_ICONEXCLAMATION | MB_OK);
    EndDialog(0);
  }

  m_settings = DetectSettings(m_ports.registry, m_ports.codePage);
  ShowStandard(m_settings.m_bNtsc);
  return TRUE;
}

// A held setup file is waited for, up to seconds a step, and another switch
// (vsflipcmd, or this dialog in another session) for up to kSwitchLockWait:
// the switch runs off the window's thread, so the dialog never stops reading
// its messages. It touches only the registry, files, the event log and the
// switch lock, nothing of this thread's apartment; the lock is taken and
// let go on the worker, the thread that owns it. Its event, the same record
// `vsflipcmd set` leaves for the same change, is written before the restart
// question can end the process.
void CVideoStandardDlg::OnOK() {
  auto switchFound = [this](std::chrono::milliseconds lockWait) {
    SwitchRequest request;
    request.ntsc = m_settings.m_bNtsc;
    request.found = m_settings;
    request.lockWait = lockWait;
    m_switched = Switch(m_ports, request);
  };
  vsflip::CString endSessionReason;
  endSessionReason.LoadString(IDS_BUSY_SWITCHING);
  if (!RunBusy([switchFound] { switchFound(kSwitchLockWait); },
               [this](bool completed) { OnSwitched(completed); }, std::move(endSessionReason))) {
    // No second thread: the switch runs here, the dialog frozen meanwhile.
    // Waiting for another switch would leave Windows' questions (may the
    // session end?) unanswered for up to kSwitchLockWait, so the lock is
    // only tried: held, OK says so at once.
    switchFound(std::chrono::milliseconds(0));
    OnSwitched(true);
  }
}

void CVideoStandardDlg::OnSwitched(bool completed) {
  // A switch that ran out of memory part way ends the dialog as failed, as
  // any handler that fails does.
  if (!completed) {
    EndDialog(-1);
    return;
  }
  // Nothing was written: the dialog stays open, its choice kept, so the
  // user may press OK again once the other switch has ended, or Cancel.
  if (m_switched.end == SwitchEnd::LockNotHeld) {
    CString title, anotherSwitch;
    title.LoadString(IDS_TITLE);
    anotherSwitch.LoadString(IDS_ANOTHER_SWITCH);
    MessageBox(anotherSwitch, title, MB_ICONEXCLAMATION | MB_OK);
    return;
  }
  CDialog::OnOK();
  // The window is still there until the modal loop ends, so it owns the
  // warning and the question; the restart is offered either way.
  WarnOfShortfalls(*this, m_switched);
  RequestRestart(*this, m_ports.restarter);
}

bool CVideoStandardDlg::OnButtonClicked(int controlId) {
  switch (controlId) {
    case IDC_RADIO_NTSC:
      OnRadioNtsc();
      return true;
    case IDC_RADIO_PAL:
      OnRadioPal();
      return true;
    default:
      return false;
  }
}

void CVideoStandardDlg::OnRadioNtsc() {
  ShowStandard(true);
  m_settings.m_bNtsc = true;
}

void CVideoStandardDlg::OnRadioPal() {
  ShowStandard(false);
  m_settings.m_bNtsc = false;
}

// Both marks are set every time, so the pair never disagrees with m_bNtsc
// whatever the buttons did on their own.
void CVideoStandardDlg::ShowStandard(bool ntsc) const {
  SendDlgItemMessage(IDC_RADIO_NTSC, BM_SETCHECK, ntsc ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessage(IDC_RADIO_PAL, BM_SETCHECK, ntsc ? BST_UNCHECKED : BST_CHECKED);
}

bool CVideoStandardDlg::MayChangeSuiteSettings() const {
  return CheckSuiteSettingsAccess(m_ports.registry) == RegStatus::Ok;
}

bool CVideoStandardDlg::OnPaint() {
  if (!IsIconic()) return CDialog::OnPaint();
  vsflip::CPaintDC dc(m_hWnd);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC));
  RECT client = GetClientRect();
  int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc.m_hDC, x, y, m_hIcon);
  return true;
}

HICON CVideoStandardDlg::OnQueryDragIcon() { return m_hIcon; }

bool CVideoStandardDlg::OnSysCommand(UINT command, LPARAM param) { return CDialog::OnSysCommand(command, param); }

void CVideoStandardDlg::OnSessionEnding() { m_ports.waits.Stop(); }

}  // namespace vsflip
