// TfrmCheckPW: the "Ocelot Password" prompt that guards the tray's commands while the
// tray is locked.
#pragma once

#include <windows.h>

#include <string>

#include "win/dialog.h"

namespace ocelot::settings {

// How a run of the prompt ended: cancelled until the right password was entered.
struct PasswordPromptResult {
  bool cancelled = true;
  bool accepted = false;
};

class TfrmCheckPW : public win::Dialog {
 public:
  explicit TfrmCheckPW(std::string working_folder) : folder_(std::move(working_folder)) {}
  // Shows the prompt modally, on top of every window, centred on the desktop.
  PasswordPromptResult Run(HWND owner);

 protected:
  void OnInit() override { FormCreate(); }
  void OnOK() override { btnOKClick(); }
  void OnCancel() override { btnCancelClick(); }
  INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void FormCreate();
  void btnOKClick();
  void btnCancelClick();
  void FocusTimerTimer();
  void FormDestroy();

  std::string folder_;
  PasswordPromptResult result_;
};

}  // namespace ocelot::settings
