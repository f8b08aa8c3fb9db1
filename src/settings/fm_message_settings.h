// TfmMessageSettings: "Message Settings", the recipients and the subject of the e-mail
// that the outside mailer sends ("email.ini").
#pragma once

#include <windows.h>

#include <string>

#include "win/dialog.h"

namespace ocelot::settings {

class TfmMessageSettings : public win::Dialog {
 public:
  // The dialog over the given "email.ini" (MessageSettingsPath() in the program).
  explicit TfmMessageSettings(std::string ini_path) : ini_path_(std::move(ini_path)) {}
  // True when "&Save" stored the settings.
  bool Run(HWND owner);

 protected:
  void OnInit() override { FormShow(); }
  void OnOK() override { btnSaveClick(); }

 private:
  void FormShow();
  void btnSaveClick();

  std::string ini_path_;
};

}  // namespace ocelot::settings
