// The "Rotate" dialog.
#include "editor/frm_angle.h"

#include <algorithm>

#include "editor/angle_rule.h"
#include "editor/transforms_resource.h"

namespace ocelot::editor {

// angle_text_ is cleared so that a second Run of the same dialog never returns the text of an
// earlier OK; only OnOK fills it.
std::string TfrmAngle::Run(HWND owner) {
  angle_text_.clear();
  if (ShowModal(owner, IDD_ANGLE) != IDOK) return {};
  return angle_text_;
}

void TfrmAngle::OnInit() {
  HWND edit = Item(IDC_ED_ANGLE);
  // The edit itself refuses characters past kMaxAngleDigits; edAngleChange still checks every
  // change, since a paste or a value such as 999 can get through that limit.
  SendMessageA(edit, EM_LIMITTEXT, kMaxAngleDigits, 0);
  accepted_ = std::string(kStartAngleText);
  SetItemText(IDC_ED_ANGLE, accepted_);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
}

INT_PTR TfrmAngle::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    Dialog::HandleMessage(msg, wp, lp);
    return FALSE;  // the focus was given to the edit
  }
  return Dialog::HandleMessage(msg, wp, lp);
}

bool TfrmAngle::OnCommand(int id, int notification) {
  if (id == IDC_ED_ANGLE && notification == EN_CHANGE) {
    edAngleChange();
    return true;
  }
  return Dialog::OnCommand(id, notification);
}

void TfrmAngle::edAngleChange() {
  // SetItemText below raises EN_CHANGE again; this flag makes that nested call return at once
  // instead of checking the restored text.
  if (restoring_) return;
  std::string typed = ItemText(IDC_ED_ANGLE);
  if (IsAcceptableAngleText(typed)) {
    accepted_.swap(typed);
    return;
  }
  // The keystroke or paste is undone; the caret goes where the typing was.
  DWORD caret = 0;
  SendMessageA(Item(IDC_ED_ANGLE), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  restoring_ = true;
  SetItemText(IDC_ED_ANGLE, accepted_);
  restoring_ = false;
  // The caret goes one place left of where it stood, but never past the restored text: typing "a"
  // after "12" leaves the caret at 3, so "12" comes back with the caret at 2.
  const auto at = static_cast<LPARAM>(std::min<std::size_t>(accepted_.size(), caret > 0 ? caret - 1 : 0));
  SendMessageA(Item(IDC_ED_ANGLE), EM_SETSEL, static_cast<WPARAM>(at), at);
  MessageBeep(MB_OK);
}

void TfrmAngle::OnOK() {
  angle_text_ = ItemText(IDC_ED_ANGLE);
  End(IDOK);
}

}  // namespace ocelot::editor
