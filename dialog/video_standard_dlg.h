#pragma once
// The switch dialog: asks to go on, checks that the suite's settings may be
// changed, shows the standard the suite is set to and lets the user pick
// NTSC or PAL.

#include <windows.h>

#include "framework/dialog.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "settings/settings_record.h"
#include "switching/dialog_switch.h"
#include "win32/unique_handle.h"

class CVideoStandardDlg : public vsflip::CDialog {
 public:
  /// The three ports must outlive the dialog; the resource module must be
  /// installed first, for the icon.
  CVideoStandardDlg(vsflip::Registry& registry, vsflip::FileSystem& files, const vsflip::CodePage& codePage);

 protected:
  BOOL OnInitDialog() override;
  /// Takes the machine's switch lock (waiting for another switch to end, on
  /// the worker only), writes the chosen standard into every setting found
  /// when the dialog opened, rewrites the setup files and records the switch
  /// in the Application log, the dialog busy meanwhile; then OnSwitched.
  void OnOK() override;
  bool OnButtonClicked(int controlId) override;
  bool OnPaint() override;
  HICON OnQueryDragIcon() override;
  bool OnSysCommand(UINT command, LPARAM param) override;
  /// Held setup files are no longer waited for: the switch, its record and
  /// the end of the dialog fit in the moments Windows gives.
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

  vsflip::SettingsRecord m_settings;
  vsflip::DialogSwitch m_switch;  // of the last OK, once its work has ended
  HICON m_hIcon;
  // Drawn from the icon's own small image, not the large one shrunk.
  vsflip::UniqueHandle<HICON, DestroyIconCall> m_smallIcon;
  vsflip::Registry& m_registry;
  vsflip::FileSystem& m_files;
  const vsflip::CodePage& m_codePage;
};
