// The input box.
#include "win/input_box.h"

#include "win/input_box_resource.h"

namespace ocelot::win {

// Any result other than IDOK gives nothing; text_ is only overwritten in OnOK, so a cancelled box
// never returns what was typed.
std::optional<std::string> InputBox::Run(HWND owner) {
  if (ShowModal(owner, IDD_INPUT_BOX) != IDOK) return std::nullopt;
  return text_;
}

void InputBox::OnInit() {
  SetWindowTextA(hwnd(), caption_.c_str());
  SetItemText(IDC_LBL_INPUT_PROMPT, prompt_);
  HWND edit = Item(IDC_ED_INPUT);
  // A max_length_ of 0 or below sends no limit.
  if (max_length_ > 0) SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(max_length_), 0);
  SetItemText(IDC_ED_INPUT, text_);
  // Selecting from 0 to -1 selects all the text, so typing replaces it.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
}

void InputBox::OnOK() {
  text_ = ItemText(IDC_ED_INPUT);
  End(IDOK);
}

INT_PTR InputBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    Dialog::HandleMessage(msg, wp, lp);
    // FALSE keeps the system from setting default focus, so OnInit's SetFocus stands.
    return FALSE;  // the focus was given to the edit
  }
  return Dialog::HandleMessage(msg, wp, lp);
}

}  // namespace ocelot::win
