// "Password Protection".
#include "settings/frm_password.h"

#include "settings/password_file.h"
#include "settings/password_resource.h"
#include "win/message_box.h"
#include "win/wait.h"

namespace ocelot::settings {
namespace {
// The background colour of the disabled old-password edit, used both for its text background and
// for its brush.
constexpr COLORREF kSilver = RGB(192, 192, 192);
// The three edits that FormCreate masks and limits, and that a wrong old password clears all at
// once.
constexpr int kPasswordEdits[] = {IDC_ED_OLD_PASSWORD, IDC_ED_NEW_PASSWORD, IDC_ED_CONFIRM_PW};
}  // namespace

bool TfrmPassword::Run(HWND owner) { return ShowModal(owner, IDD_PASSWORD) == IDOK; }

// Every edit shows '*' and takes at most kMaxPasswordLength characters. With a stored password,
// the old edit gets the focus. Without one, stored_ is emptied, the old label and edit are
// disabled, and silver_ is created for HandleMessage to paint that edit.
void TfrmPassword::FormCreate() {
  for (int id : kPasswordEdits) {
    SendMessageA(Item(id), EM_SETPASSWORDCHAR, '*', 0);
    SendMessageA(Item(id), EM_LIMITTEXT, kMaxPasswordLength, 0);
  }
  if (auto stored = ReadStoredPassword(folder_)) {
    stored_ = std::move(*stored);
    SetFocus(Item(IDC_ED_OLD_PASSWORD));
  } else {
    stored_.clear();
    EnableWindow(Item(IDC_LBL_OLD_PASSWORD), FALSE);
    EnableWindow(Item(IDC_ED_OLD_PASSWORD), FALSE);
    silver_.reset(CreateSolidBrush(kSilver));
    SetFocus(Item(IDC_ED_NEW_PASSWORD));
  }
}

INT_PTR TfrmPassword::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // A disabled edit asks its colours with WM_CTLCOLORSTATIC.
  if (msg == WM_CTLCOLORSTATIC && silver_ && reinterpret_cast<HWND>(lp) == Item(IDC_ED_OLD_PASSWORD)) {
    // The text background and the returned brush are both silver, so the disabled edit is painted
    // grey. silver_ exists only when FormCreate found no password file.
    SetBkColor(reinterpret_cast<HDC>(wp), kSilver);
    return reinterpret_cast<INT_PTR>(silver_.get());
  }
  // Returning FALSE from WM_INITDIALOG keeps the dialog manager from moving the focus to its first
  // control.
  if (msg == WM_INITDIALOG) {
    Dialog::HandleMessage(msg, wp, lp);
    return FALSE;  // the focus was set by FormCreate
  }
  return Dialog::HandleMessage(msg, wp, lp);
}

void TfrmPassword::Refuse(const std::string& text, UINT icon) const {
  win::ShowMessage(hwnd(), text, "Error", MB_OK | icon);
}

void TfrmPassword::btnSaveClick() {
  const std::string old_password = ItemText(IDC_ED_OLD_PASSWORD);
  const std::string new_password = ItemText(IDC_ED_NEW_PASSWORD);
  // CheckPasswordChange checks in this order: old password, then new against confirm, then a blank
  // new password. Each refusal shows a message and returns, and the dialog stays open.
  switch (CheckPasswordChange(stored_, old_password, new_password, ItemText(IDC_ED_CONFIRM_PW))) {
    case PasswordChange::WrongOldPassword:
      Refuse("Incorrect old password. Please re-enter old password.", 0);
      for (int id : kPasswordEdits) SetItemText(id, "");
      return;
    case PasswordChange::NewPasswordsDiffer:
      Refuse("New password does not match. Please re-enter new password.", 0);
      // Only new and confirm are cleared. The old password stays as typed.
      SetItemText(IDC_ED_NEW_PASSWORD, "");
      SetItemText(IDC_ED_CONFIRM_PW, "");
      return;
    case PasswordChange::NewPasswordBlank:
      Refuse("Password cannot be blank.", MB_ICONERROR);
      return;
    case PasswordChange::Accepted:
      break;
  }
  WriteStoredPassword(folder_, new_password);
  // stored_ now holds the folded form, as the file does. End(IDOK) then makes Run return true.
  stored_ = FoldPassword(new_password);
  win::PumpMessages();
  End(IDOK);
}

void TfrmPassword::btnCancelClick() { End(IDCANCEL); }

}  // namespace ocelot::settings
