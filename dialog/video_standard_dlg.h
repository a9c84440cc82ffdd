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

class CVideoStandardDlg : public CDialog {
 public:
  /// The settings are detected from, checked against and written to
  /// `registry`, the setup files are rewritten through `files`, and paths are
  /// read in `codePage`; all three must outlive the dialog. The icon comes
  /// from the resource module, so it must be installed before this runs.
  CVideoStandardDlg(vsflip::Registry& registry, vsflip::FileSystem& files, const vsflip::CodePage& codePage,
                    HWND parent = nullptr);

  /// What detection found, with the standard the radio buttons have chosen since.
  const vsflip::SettingsRecord& Settings() const { return m_settings; }

 protected:
  BOOL OnInitDialog() override;
  /// Writes the chosen standard everywhere it was found, rewrites the setup
  /// files, ends the dialog with IDOK and asks whether to restart.
  void OnOK() override;
  bool OnButtonClicked(int controlId) override;
  bool OnPaint() override;
  HICON OnQueryDragIcon() override;
  bool OnSysCommand(UINT command, LPARAM param) override;

 private:
  void OnRadioNtsc();
  void OnRadioPal();
  void ShowStandard(bool ntsc) const;
  bool MayChangeSuiteSettings() const;

  vsflip::SettingsRecord m_settings;
  HICON m_hIcon;
  vsflip::Registry& registry_;
  vsflip::FileSystem& files_;
  const vsflip::CodePage& codePage_;
};
