// Real typing into the program's dialogs.
#include "typing.h"

#include "dialog_controls.h"

namespace ocelot::e2e {
namespace {
// The control with the keyboard focus in the window's thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // The window belongs to another process, so GetFocus here would see only this thread's focus;
  // GetGUIThreadInfo reports the focus of the thread that owns the window.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}
}  // namespace

bool ClickWhenReady(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  // A missing control is never ready, so the wait runs out after 5 seconds and the result is
  // false.
  if (!WaitFor([&] { return IsWindowEnabled(dialog) && control && IsWindowEnabled(control); }, 5s)) return false;
  return ClickControl(dialog, id);
}

void TypeText(const std::string& text) {
  for (unsigned char c : text) {
    INPUT in[2]{};
    for (int k = 0; k < 2; ++k) {
      in[k].type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE each byte is sent as the character of the same code, and its down
      // and up go in one SendInput call.
      in[k].ki.wScan = c;
      in[k].ki.dwFlags = KEYEVENTF_UNICODE | (k ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, in, sizeof(INPUT));
  }
}

bool TypeInto(HWND dialog, int id, const std::string& text) {
  HWND edit = GetDlgItem(dialog, id);
  if (!ClickWhenReady(dialog, id)) return false;
  if (!WaitFor([&] { return FocusOf(dialog) == edit; }, 5s)) return false;
  // Home, then Shift+End selects the edit's whole line; for empty text Delete clears the
  // selection, since typing nothing would leave it.
  PressKey(VK_HOME);
  PressKey(VK_END, {VK_SHIFT});
  if (text.empty()) PressKey(VK_DELETE);
  else TypeText(text);
  return true;
}

}  // namespace ocelot::e2e
