// The catalog picker.
#include "catalog/frm_cat_names.h"

#include "catalog/catalog_file_ops.h"
#include "catalog/catalog_files.h"
#include "catalog/catalog_names.h"
#include "catalog/catalog_resource.h"
#include "common/text.h"
#include "win/input_box.h"
#include "win/message_box.h"

namespace ocelot::catalog {

std::optional<std::string> TfrmCatNames::Run(HWND owner) {
  // The result of an earlier run is cleared, so a cancel returns nothing.
  target_.reset();
  names_ = ListCatalogs(folder_);
  // The first catalog is created before the dialog opens, so FormCreate's list already holds it.
  if (names_.empty() && !CreateFirstCatalog(owner)) return std::nullopt;
  if (ShowModal(owner, IDD_CAT_NAMES) != IDOK) return std::nullopt;
  return target_;
}

void TfrmCatNames::Refuse(HWND owner, const std::string& text) const {
  win::ShowMessage(owner, text, "Error", MB_OK | MB_ICONERROR);
}

bool TfrmCatNames::CreateFirstCatalog(HWND owner) {
  std::string typed;
  // The prompt repeats with the last typed text until a catalog is created or the user cancels.
  for (;;) {
    const auto answer = win::InputBox("Create New Catalog", "Catalog Name", typed).Run(owner);
    if (!answer) return false;
    typed = *answer;
    const std::string name = TrimCatalogName(*answer);
    // A blank answer counts as a cancel.
    if (name.empty()) return false;
    switch (CheckPickerCatalogName(name)) {
      case NewNameCheck::TooLong: Refuse(owner, kNameTooLongMessage); continue;
      case NewNameCheck::BadCharacters: Refuse(owner, kPickerNameCharactersMessage); continue;
      // The picker's check never gives AlreadyExists. An existing file is reported by
      // CreateEmptyCatalog below.
      case NewNameCheck::AlreadyExists:
      case NewNameCheck::Accepted: break;
    }
    switch (CreateEmptyCatalog(folder_, name)) {
      case CreateCatalogResult::AlreadyThere: Refuse(owner, CatalogExistsMessage(name)); continue;
      // A failed write asks for a name again instead of ending the picker.
      case CreateCatalogResult::Failed: Refuse(owner, "The catalog " + name + " cannot be created."); continue;
      case CreateCatalogResult::Created: break;
    }
    names_ = ListCatalogs(folder_);
    preselected_ = name;
    return true;
  }
}

void TfrmCatNames::FormCreate() {
  HWND lbCatNames = Item(IDC_LB_CAT_NAMES);
  for (const auto& name : names_) {
    const auto line = SendMessageA(lbCatNames, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // The index the list box reports for the added line is the one selected.
    if (!preselected_.empty() && EqualsIgnoreCase(name, preselected_)) SendMessageA(lbCatNames, LB_SETCURSEL, line, 0);
  }
}

bool TfrmCatNames::OnCommand(int id, int notification) {
  if (id == IDC_LB_CAT_NAMES && notification == LBN_DBLCLK) {
    btnOKClick();
    return true;
  }
  return Dialog::OnCommand(id, notification);
}

void TfrmCatNames::btnOKClick() {
  // With no names, OK does nothing and the dialog stays open.
  if (names_.empty()) return;
  const auto line = SendMessageA(Item(IDC_LB_CAT_NAMES), LB_GETCURSEL, 0, 0);
  // LB_ERR (-1) when no line is selected lands here, as does any line past names_.
  if (line < 0 || static_cast<std::size_t>(line) >= names_.size()) {
    Refuse(hwnd(), "Please select a catalog.");
    return;
  }
  target_ = names_[static_cast<std::size_t>(line)];
  End(IDOK);
}

void TfrmCatNames::btnCancelClick() {
  target_.reset();
  End(IDCANCEL);
}

}  // namespace ocelot::catalog
