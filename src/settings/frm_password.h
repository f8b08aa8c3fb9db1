// TfrmPassword: "Password Protection", where an administrator sets or changes the tray
// password ("iconpw.dat").
#pragma once

#include <windows.h>

#include <string>

#include "win/dialog.h"
#include "win/gdi.h"

namespace ocelot::settings {

class TfrmPassword : public win::Dialog {
 public:
  explicit TfrmPassword(std::string working_folder) : folder_(std::move(working_folder)) {}
  // Shows the dialog; true when "&Save" wrote the password file.
  bool Run(HWND owner);

 protected:
  void OnInit() override { FormCreate(); }
  void OnOK() override { btnSaveClick(); }
  void OnCancel() override { btnCancelClick(); }
  INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void FormCreate();
  void btnSaveClick();
  void btnCancelClick();
  void Refuse(const std::string& text, UINT icon) const;

  std::string folder_;
  std::string stored_;  // the stored password; "" without a password file
  win::ScopedBrush silver_;  // the old password's edit while there is nothing to ask
};

}  // namespace ocelot::settings
