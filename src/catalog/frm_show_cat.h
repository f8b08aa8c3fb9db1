// TfrmShowCat: the catalog manager "Image Catalogs": opens a catalog into the session
// list, and creates, deletes and renames catalogs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "session/session.h"
#include "win/dialog.h"

namespace ocelot::catalog {

class TfrmShowCat : public win::Dialog {
 public:
  TfrmShowCat(session::Session& session, std::string catalogs_folder)
      : session_(session), folder_(std::move(catalogs_folder)) {}
  void Run(HWND owner);

 protected:
  void OnInit() override { FormCreate(); }
  bool OnCommand(int id, int notification) override;
  void OnOK() override { btnOpenClick(); }
  void OnCancel() override { btnExitClick(); }

 private:
  void FormCreate();
  void btnOpenClick();
  void btnExitClick();
  void btnCreateClick();
  void btnDeleteClick();
  void btnRenameClick();
  void btnHelpClick();

  // The selected line; -1 when none is.
  int SelectedLine() const;
  // "Please select a catalog" when no line is selected.
  bool RequireSelectedLine(int& line) const;
  void EnableButtons() const;
  void Refuse(const std::string& text) const;

  session::Session& session_;
  std::string folder_;
  std::vector<std::string> names_;  // the list's lines
};

}  // namespace ocelot::catalog
