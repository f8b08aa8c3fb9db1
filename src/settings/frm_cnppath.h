// TfrmCNPPath: "Configuration Folder Location", where the working folder is moved.
#pragma once

#include <windows.h>

#include "settings/settings_host.h"
#include "win/dialog.h"

namespace ocelot::settings {

class TfrmCNPPath : public win::Dialog {
 public:
  explicit TfrmCNPPath(SettingsHost& host) : host_(host) {}
  INT_PTR Run(HWND owner);

 protected:
  void OnInit() override { FormCreate(); }
  bool OnCommand(int id, int notification) override;
  void OnOK() override { btnOKClick(); }

 private:
  void FormCreate();
  void edWorkPathChange();
  void btnBrowseClick();
  void btnOKClick();

  SettingsHost& host_;
};

}  // namespace ocelot::settings
