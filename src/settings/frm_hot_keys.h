// TfrmHotKeys: the "Hotkeys" dialog, the key combination of each capture method and the
// "Enable Hotkeys" switch.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "settings/settings_host.h"
#include "win/dialog.h"

namespace ocelot::settings {

// Shown beside a row whose combination the system refused at the last registration.
inline constexpr char kHotkeyTakenText[] = "Taken by another program";

class TfrmHotKeys : public win::Dialog {
 public:
  explicit TfrmHotKeys(SettingsHost& host) : host_(host) {}
  // Modal; IDOK when saved.
  INT_PTR Run(HWND owner);

 protected:
  void OnInit() override;
  bool OnCommand(int id, int notification) override;
  void OnOK() override { btnSaveClick(); }

 private:
  void FormCreate();
  void FormShow();
  // The change handler of every key list; row indexes kHotkeySlots.
  void cboKeysChange(std::size_t row);
  void cbHotkeysClick();
  void btnSaveClick();
  std::string BuildHotkeyText(std::size_t row) const;
  // Stores HotkeysEnabled and registers the hotkeys again.
  void ApplyHotkeysEnabled(bool enabled);
  void ShowRefusedHotkeys();

  bool Checked(int id) const;
  void SetChecked(int id, bool checked) const;
  std::string KeyText(std::size_t row) const;

  SettingsHost& host_;  // not owned
};

}  // namespace ocelot::settings
