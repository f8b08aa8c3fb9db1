// Dialog base.
#include "win/dialog.h"

#include <exception>

#include "common/text.h"
#include "win/message_box.h"

namespace ocelot::win {

INT_PTR Dialog::ShowModal(HWND owner, int template_id) {
  // `this` travels as the init parameter for StaticProc to store; DialogBoxParamA returns -1 when
  // creation fails, the same value as kFailed.
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(template_id), owner, &Dialog::StaticProc,
                         reinterpret_cast<LPARAM>(this));
}

bool Dialog::OnCommand(int id, int) {
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  // Other ids return false so the message falls to default handling.
  return false;
}

INT_PTR Dialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInit();
      // TRUE from WM_INITDIALOG lets the system give focus to the first control.
      return TRUE;
    case WM_COMMAND:
      return OnCommand(LOWORD(wp), HIWORD(wp)) ? TRUE : FALSE;
    case WM_SIZE:
      OnSize();
      return TRUE;
    case WM_GETMINMAXINFO: {
      // A zero width means no minimum: FALSE leaves the default limits in the structure.
      if (minimum_size_.cx <= 0) return FALSE;
      auto* info = reinterpret_cast<MINMAXINFO*>(lp);
      info->ptMinTrackSize.x = minimum_size_.cx;
      info->ptMinTrackSize.y = minimum_size_.cy;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

std::string Dialog::ItemText(int id) const {
  HWND item = Item(id);
  const int n = GetWindowTextLengthA(item);
  // One more character for the terminator GetWindowTextA writes, trimmed off below.
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  GetWindowTextA(item, s.data(), n + 1);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

void Dialog::SetItemText(int id, const std::string& text) const { SetDlgItemTextA(hwnd_, id, text.c_str()); }

INT_PTR CALLBACK Dialog::StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Dialog* self = nullptr;
  // Messages that arrive before WM_INITDIALOG find nothing stored in DWLP_USER yet and get FALSE
  // from the check below.
  if (msg == WM_INITDIALOG) {
    self = reinterpret_cast<Dialog*>(lp);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, DWLP_USER, lp);
  } else {
    self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  }
  if (!self) return FALSE;
  // The message is copied out of the handler so the error box is shown after the catch.
  std::string error;
  try {
    return self->HandleMessage(msg, wp, lp);
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "Unexpected error.";
  }
  if (msg == WM_INITDIALOG) {
    // A dialog whose set-up failed is not shown half-built: the error goes to its owner.
    ShowError(GetWindow(hwnd, GW_OWNER), error);
    // kFailed becomes ShowModal's result, telling the caller OnInit threw.
    EndDialog(hwnd, kFailed);
  } else {
    ShowError(hwnd, error);
  }
  // FALSE after an error hands the message to default handling.
  return FALSE;
}

std::vector<std::string> EditLines(HWND edit) {
  const int n = GetWindowTextLengthA(edit);
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  GetWindowTextA(edit, s.data(), n + 1);
  s.resize(static_cast<std::size_t>(n));
  return SplitLines(s);
}

void SetEditLines(HWND edit, const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Multi-line edits break lines at "\r\n"; no break follows the last line.
    if (i) text += "\r\n";
    text += lines[i];
  }
  SetWindowTextA(edit, text.c_str());
}

}  // namespace ocelot::win
