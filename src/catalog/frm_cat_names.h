// TfrmCatNames: the catalog picker "Image Catalogs", where the user chooses the target
// catalog of Move, Import and Save to catalog. With no catalog yet it first asks for
// the name of a new one.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "win/dialog.h"

namespace ocelot::catalog {

class TfrmCatNames : public win::Dialog {
 public:
  explicit TfrmCatNames(std::string catalogs_folder) : folder_(std::move(catalogs_folder)) {}
  // The chosen catalog; nothing when the user cancelled, here or when asked for the
  // first catalog's name.
  std::optional<std::string> Run(HWND owner);

 protected:
  void OnInit() override { FormCreate(); }
  bool OnCommand(int id, int notification) override;
  void OnOK() override { btnOKClick(); }
  void OnCancel() override { btnCancelClick(); }

 private:
  // With no catalog, asks for the first one's name until a valid one is created; false
  // when the user cancelled.
  bool CreateFirstCatalog(HWND owner);
  void FormCreate();
  void btnOKClick();
  void btnCancelClick();
  void Refuse(HWND owner, const std::string& text) const;

  std::string folder_;
  std::vector<std::string> names_;  // the list's lines
  std::string preselected_;         // a catalog just created
  std::optional<std::string> target_;
};

}  // namespace ocelot::catalog
