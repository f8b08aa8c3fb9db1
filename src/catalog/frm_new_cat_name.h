// TfrmNewCatName: "Rename Catalog", where the user types a catalog's new name.
#pragma once

#include <windows.h>

#include <string>

#include "win/dialog.h"

namespace ocelot::catalog {

class TfrmNewCatName : public win::Dialog {
 public:
  // The answer as typed on "&OK"; "" on "&Cancel". The edit opens with `name`.
  std::string Run(HWND owner, const std::string& name);

 protected:
  void OnInit() override { FormCreate(); }
  void OnOK() override { btnOKClick(); }
  void OnCancel() override { btnCancelClick(); }
  INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void FormCreate();
  void btnOKClick();
  void btnCancelClick();

  std::string answer_;
};

}  // namespace ocelot::catalog
