// TfrmConfigure: the "Configuration" dialog, the options of the settings record that the
// main window does not show, and the doors to the other settings dialogs.
#pragma once

#include <windows.h>

#include <functional>

#include "settings/settings_host.h"
#include "win/dialog.h"

namespace ocelot::settings {

struct ConfigureLinks {
  std::function<void(HWND owner)> hotkeys;         // "Hot&keys"
  std::function<void(HWND owner)> email_settings;  // "&Email Settings"
  // "Password Protect the System Tray" released while checked: runs "Password Protection".
  std::function<void(HWND owner)> password;
};

class TfrmConfigure : public win::Dialog {
 public:
  TfrmConfigure(SettingsHost& host, ConfigureLinks links);
  INT_PTR Run(HWND owner);

 protected:
  void OnInit() override;
  bool OnCommand(int id, int notification) override;
  void OnOK() override { btnOKClick(); }
  void OnCancel() override { btnCancelClick(); }
  INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void FormCreate();
  void btnOKClick();
  void btnCancelClick();
  void cbEditorClick();
  void btnBrowseClick();
  void btnBrowseDefaultClick();
  void cbSysTrayPasswordMouseUp(bool left_button);
  void btnConfigFolderClick();
  void btnEmailSettingsClick();
  void btnShortcutKeysClick();
  void btnHelpClick();
  void DrawTimerTimer();
  void FormPaint();

  bool Checked(int id) const;
  void SetChecked(int id, bool checked) const;
  void EnableEditor(bool enabled) const;
  void UpdateStartupShortcut(bool start_with_windows) const;

  static LRESULT CALLBACK TrayPasswordProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);

  SettingsHost& host_;
  ConfigureLinks links_;
  int stored_start_minimized_ = 0;
};

}  // namespace ocelot::settings
