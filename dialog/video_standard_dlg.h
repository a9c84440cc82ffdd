#pragma once
// The switch dialog: asks to go on, checks that the suite's settings may be
// changed, shows the standard the suite is set to and lets the user pick
// NTSC or PAL.

#include <windows.h>

#include "framework/dialog.h"
#include "platform/ports.h"
#include "win32/unique_handle.h"
#include "settings/settings_record.h"
#include "switching/switch_result.h"

namespace vsflip {

class CVideoStandardDlg : public vsflip::CDialog {
 public:
  /// The ports must outlive the dialog; the resource module must be
  /// installed first, for the icon.
  explicit CVideoStandardDlg(Ports& ports);

 protected:
  BOOL OnInitDialog() override;
  /// Switches to the chosen standard exactly what detection found when the
  /// dialog opened (Switch): the machine's switch lock (waited for on the
  /// worker only), the settings, the setup files and the event in the
  /// Application log, the dialog busy meanwhile; then OnSwitched.
  void OnOK() override;
  bool OnButtonClicked(int controlId) override;
  bool OnPaint() override;
  HICON OnQueryDragIcon() override;
  bool OnSysCommand(UINT command, LPARAM param) override;
  /// Nothing is waited for any longer (the ports' WaitsForOthers): the
  /// switch, its record and the end of the dialog fit in the moments Windows
  /// gives.
  void OnSessionEnding() override;

 private:
  /// Ends the dialog with IDOK (with -1 when the switch failed part way),
  /// names whatever was left on the old standard and asks whether to
  /// restart. When the lock was not had, says so and keeps the dialog open.
  void OnSwitched(bool completed);
  void OnRadioNtsc();
  void OnRadioPal();
  void ShowStandard(bool ntsc) const;
  bool MayChangeSuiteSettings() const;

  struct DestroyIconCall {
    BOOL operator()(HICON icon) const { return DestroyIcon(icon); }
  };

  SettingsRecord m_settings;
  SwitchResult m_switched;  // of the last OK, once its work has ended
  HICON m_hIcon;
  // Drawn from the icon's own small image, not the large one shrunk.
  UniqueHandle<HICON, DestroyIconCall> m_smallIcon;
  Ports& m_ports;
};

}  // namespace vsflip
