// "Rename Catalog".
#include "catalog/frm_new_cat_name.h"

#include "catalog/catalog_names.h"
#include "catalog/catalog_resource.h"

namespace ocelot::catalog {

std::string TfrmNewCatName::Run(HWND owner, const std::string& name) {
  // answer_ carries the starting name into FormCreate.
  answer_ = name;
  if (ShowModal(owner, IDD_NEW_CAT_NAME) != IDOK) return {};
  return answer_;
}

void TfrmNewCatName::FormCreate() {
  HWND edCatName = Item(IDC_ED_CAT_NAME);
  // The edit accepts at most 50 characters, so a typed answer cannot exceed the length limit.
  SendMessageA(edCatName, EM_LIMITTEXT, kMaxCatalogNameLength, 0);
  SetItemText(IDC_ED_CAT_NAME, answer_);
  // All the text is selected, so typing replaces the old name.
  SendMessageA(edCatName, EM_SETSEL, 0, -1);
  SetFocus(edCatName);
}

INT_PTR TfrmNewCatName::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    Dialog::HandleMessage(msg, wp, lp);
    // Returning FALSE keeps the dialog manager from moving the focus to its first tab stop.
    return FALSE;  // the focus was given to the edit
  }
  return Dialog::HandleMessage(msg, wp, lp);
}

void TfrmNewCatName::btnOKClick() {
  answer_ = ItemText(IDC_ED_CAT_NAME);
  End(IDOK);
}

void TfrmNewCatName::btnCancelClick() {
  answer_.clear();
  End(IDCANCEL);
}

}  // namespace ocelot::catalog
