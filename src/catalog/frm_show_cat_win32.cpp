// The catalog manager.
#include "catalog/frm_show_cat.h"

#include "catalog/catalog_file_ops.h"
#include "catalog/catalog_files.h"
#include "catalog/catalog_names.h"
#include "catalog/catalog_resource.h"
#include "catalog/catalog_session.h"
#include "catalog/frm_new_cat_name.h"
#include "common/file_io.h"
#include "common/text.h"
#include "win/help_file.h"
#include "win/input_box.h"
#include "win/message_box.h"

namespace ocelot::catalog {

// The dialog's result is ignored. Its effects reach the caller through session_ and the catalog
// files.
void TfrmShowCat::Run(HWND owner) { ShowModal(owner, IDD_SHOW_CAT); }

void TfrmShowCat::FormCreate() {
  names_ = ListCatalogs(folder_);
  HWND lbCatalogs = Item(IDC_LB_CATALOGS);
  // The lines are added in names_ order, because SelectedLine reads a list position as an index
  // into names_.
  for (const auto& name : names_) SendMessageA(lbCatalogs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  EnableButtons();
}

bool TfrmShowCat::OnCommand(int id, int notification) {
  switch (id) {
    case IDC_LB_CATALOGS:
      // Other list notifications are consumed without action.
      if (notification == LBN_DBLCLK) btnOpenClick();
      return true;
    case IDC_BTN_OPEN: btnOpenClick(); return true;
    case IDC_BTN_EXIT: btnExitClick(); return true;
    case IDC_BTN_CREATE: btnCreateClick(); return true;
    case IDC_BTN_DELETE: btnDeleteClick(); return true;
    case IDC_BTN_RENAME: btnRenameClick(); return true;
    case IDC_BTN_HELP: btnHelpClick(); return true;
    default: return Dialog::OnCommand(id, notification);
  }
}

int TfrmShowCat::SelectedLine() const {
  const auto line = SendMessageA(Item(IDC_LB_CATALOGS), LB_GETCURSEL, 0, 0);
  // -1 covers LB_ERR and any position past the end of names_.
  return line >= 0 && static_cast<std::size_t>(line) < names_.size() ? static_cast<int>(line) : -1;
}

bool TfrmShowCat::RequireSelectedLine(int& line) const {
  line = SelectedLine();
  if (line >= 0) return true;
  Refuse("Please select a catalog");
  return false;
}

void TfrmShowCat::EnableButtons() const {
  // Open, Delete and Rename are enabled only while the list has a line. Create, Exit and Help stay
  // enabled.
  const BOOL any = names_.empty() ? FALSE : TRUE;
  for (const int id : {IDC_BTN_OPEN, IDC_BTN_DELETE, IDC_BTN_RENAME}) EnableWindow(Item(id), any);
}

void TfrmShowCat::Refuse(const std::string& text) const { win::ShowMessage(hwnd(), text, "Error", MB_OK | MB_ICONERROR); }

void TfrmShowCat::btnOpenClick() {
  int line = 0;
  if (!RequireSelectedLine(line)) return;
  const std::string name = names_[static_cast<std::size_t>(line)];
  // If the file is gone, the dialog closes below without opening anything and without a message.
  if (FileExists(JoinPath(folder_, CatalogFileName(name)))) {
    OpenCatalogInSession(session_, folder_, name, [this](const std::string& text) {
      win::ShowMessage(hwnd(), text, "Warning", MB_OK | MB_ICONWARNING);
    });
  }
  // The dialog closes whether or not the open succeeded. Any warning was already shown over it.
  End(IDOK);
}

void TfrmShowCat::btnExitClick() { End(IDCANCEL); }

void TfrmShowCat::btnCreateClick() {
  std::string typed;
  for (;;) {
    const auto answer = win::InputBox("Create New Catalog", "Catalog Name", typed).Run(hwnd());
    // A cancel or an empty answer ends Create.
    if (!answer || answer->empty()) return;
    typed = *answer;
    const std::string name = TrimCatalogName(*answer);
    if (name.empty()) return;
    // This compares against names_, not the folder. A file missing from the list is still caught
    // by CreateEmptyCatalog below.
    if (const NewNameCheck check = CheckNewCatalogName(name, names_); check != NewNameCheck::Accepted) {
      Refuse(NewNameMessage(check, name));
      continue;
    }
    switch (CreateEmptyCatalog(folder_, name)) {
      case CreateCatalogResult::AlreadyThere: Refuse(CatalogExistsMessage(name)); continue;
      // An existing file asks again, but a failed write ends Create.
      case CreateCatalogResult::Failed: Refuse("The catalog " + name + " cannot be created."); return;
      case CreateCatalogResult::Created: break;
    }
    // names_ and the list both gain the line, and the new line is selected.
    names_.push_back(name);
    HWND lbCatalogs = Item(IDC_LB_CATALOGS);
    const auto line = SendMessageA(lbCatalogs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageA(lbCatalogs, LB_SETCURSEL, line, 0);
    EnableButtons();
    return;
  }
}

void TfrmShowCat::btnDeleteClick() {
  int line = 0;
  if (!RequireSelectedLine(line)) return;
  const std::string name = names_[static_cast<std::size_t>(line)];
  // The open catalog, matched ignoring case, cannot be deleted.
  if (session_.Catalog().open && EqualsIgnoreCase(session_.Catalog().name, name)) {
    Refuse("The catalog " + name + " is currently open. You must close it before it can be deleted.");
    return;
  }
  if (win::ShowMessage(hwnd(), "Are you sure you want to delete " + name + "?", "Warning",
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!DeleteCatalogFile(folder_, name)) {
    Refuse("The catalog " + name + " cannot be deleted.");
    return;
  }
  // The name and the list line go at the same index, so names_ and the list stay aligned.
  names_.erase(names_.begin() + line);
  SendMessageA(Item(IDC_LB_CATALOGS), LB_DELETESTRING, static_cast<WPARAM>(line), 0);
  EnableButtons();
}

void TfrmShowCat::btnRenameClick() {
  int line = 0;
  if (!RequireSelectedLine(line)) return;
  const std::string selected = names_[static_cast<std::size_t>(line)];
  // The answer starts as the selected name and then carries the last typed text into the next
  // round.
  std::string answer = selected;
  for (;;) {
    answer = TfrmNewCatName().Run(hwnd(), answer);
    // An empty answer is a cancel or a cleared edit; either ends Rename.
    if (answer.empty()) return;
    // The trimmed name is used for the messages and the file. CheckRename trims its own copy.
    const std::string name = TrimCatalogName(answer);
    switch (CheckRename(selected, answer, names_, session_.Catalog().open)) {
      case RenameCheck::Unchanged: return;
      case RenameCheck::BadCharacters: Refuse(kNameCharactersMessage); continue;
      case RenameCheck::AlreadyExists: Refuse(CatalogExistsMessage(name)); continue;
      case RenameCheck::AlreadyExistsChooseAnother: Refuse(CatalogExistsChooseAnotherMessage(name)); continue;
      case RenameCheck::Rename: break;
    }
    // A file of the new name (listed or not) is never replaced; the rename then changes nothing.
    if (!RenameCatalogFile(folder_, selected, name)) return;
    names_[static_cast<std::size_t>(line)] = name;
    HWND lbCatalogs = Item(IDC_LB_CATALOGS);
    // The line is replaced at the same index and selected again, which keeps it aligned with
    // names_.
    SendMessageA(lbCatalogs, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
    SendMessageA(lbCatalogs, LB_INSERTSTRING, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageA(lbCatalogs, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    // Renaming the open catalog makes the session take the new name, so it matches the renamed
    // file.
    if (session_.Catalog().open && EqualsIgnoreCase(session_.Catalog().name, selected)) session_.OpenCatalogNamed(name);
    return;
  }
}

void TfrmShowCat::btnHelpClick() { win::OpenHelpFile(hwnd()); }

}  // namespace ocelot::catalog
