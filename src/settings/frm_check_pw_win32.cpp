// The "Ocelot Password" prompt.
#include "settings/frm_check_pw.h"

#include "settings/password_file.h"
#include "settings/password_resource.h"
#include "win/message_box.h"

namespace ocelot::settings {
namespace {
// Timer id; it only needs to be unique among this dialog's timers.
constexpr UINT_PTR kFocusTimer = 1;
constexpr UINT kFocusDelayMs = 200;
}  // namespace

PasswordPromptResult TfrmCheckPW::Run(HWND owner) {
  // result_ is reset on each run so a reused object never reports the previous outcome; the OK and
  // Cancel handlers fill it before ShowModal returns.
  result_ = {};
  ShowModal(owner, IDD_CHECK_PW);
  return result_;
}

void TfrmCheckPW::FormCreate() {
  result_.cancelled = true;
  SendMessageA(Item(IDC_ED_PASSWORD), EM_SETPASSWORDCHAR, '*', 0);
  // The edit control stops accepting input at kMaxPasswordLength characters.
  SendMessageA(Item(IDC_ED_PASSWORD), EM_LIMITTEXT, kMaxPasswordLength, 0);
  // Centred on the desktop, not on the owner: the owner is usually the hidden main window.
  RECT r{};
  GetWindowRect(hwnd(), &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // The position uses the dialog's own size: a 400-pixel-wide dialog on a 1920-pixel screen gets
  // its left edge at 760; HWND_TOPMOST keeps it above every other window.
  SetWindowPos(hwnd(), HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2,
               0, 0, SWP_NOSIZE);
  SetFocus(Item(IDC_ED_PASSWORD));
  // Opened from the tray the program is not in the foreground yet; a moment later it can be.
  SetTimer(hwnd(), kFocusTimer, kFocusDelayMs, nullptr);
}

INT_PTR TfrmCheckPW::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      Dialog::HandleMessage(msg, wp, lp);
      // The base call runs OnInit and so FormCreate; returning FALSE stops the system from putting
      // the focus on a control of its own choosing.
      return FALSE;  // the focus was set by FormCreate
    case WM_TIMER:
      if (wp != kFocusTimer) return FALSE;
      FocusTimerTimer();
      return TRUE;
    case WM_DESTROY:
      FormDestroy();
      return FALSE;
    default:
      return Dialog::HandleMessage(msg, wp, lp);
  }
}

void TfrmCheckPW::FocusTimerTimer() {
  // The timer is killed on its first tick, so the foreground and focus are taken only once per
  // run.
  KillTimer(hwnd(), kFocusTimer);
  SetForegroundWindow(hwnd());
  SetFocus(Item(IDC_ED_PASSWORD));
}

void TfrmCheckPW::btnOKClick() {
  const std::string typed = ItemText(IDC_ED_PASSWORD);
  // Each rejection shows a message and returns without End, so the prompt stays open for another
  // try; only Accepted closes it with accepted set.
  switch (CheckPasswordEntry(ReadStoredPassword(folder_), typed)) {
    case PasswordEntry::FileMissing:
      win::ShowMessage(hwnd(), "Password file is missing. Please contact your Netword Administrator.", "Error",
                       MB_OK | MB_ICONERROR);
      return;
    case PasswordEntry::Blank:
      win::ShowMessage(hwnd(), "Your password cannot be blank.", "Warning", MB_OK | MB_ICONWARNING);
      return;
    case PasswordEntry::Incorrect:
      win::ShowMessage(hwnd(), "Incorrect password! Please try again.", "Error", MB_OK | MB_ICONERROR);
      return;
    case PasswordEntry::Accepted:
      result_.cancelled = false;
      result_.accepted = true;
      End(IDOK);
      return;
  }
}

void TfrmCheckPW::btnCancelClick() {
  // Reached through OnCancel, so the close box and Escape also report the run as cancelled.
  result_.accepted = false;
  result_.cancelled = true;
  End(IDCANCEL);
}

// Kills the timer in case the dialog closes before the first tick.
void TfrmCheckPW::FormDestroy() { KillTimer(hwnd(), kFocusTimer); }

}  // namespace ocelot::settings
