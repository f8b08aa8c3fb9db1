// Working the program's dialogs from outside.
#include "dialog_controls.h"

#include <vector>

namespace ocelot::e2e {
namespace {
POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The control with the keyboard focus in the window's thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}
}  // namespace

HWND WaitDialog(const OcelotProcess& app, const char* caption, Duration timeout) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        for (HWND w : TopLevelWindows(app.Pid(), "#32770", caption))
          if (IsWindowVisible(w)) {
            found = w;
            return true;
          }
        return !app.Running();
      },
      timeout);
  return found;
}

bool ClickControl(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  RECT r;
  if (!control || !GetWindowRect(control, &r)) return false;
  // A dialog whose modal child has just closed is enabled again a moment later; a click
  // before that is lost.
  if (!WaitFor([&] { return IsWindowEnabled(control) && IsWindowEnabled(dialog); }, 5s)) return false;
  ClickAt(Middle(r));
  return true;
}

void TypeText(const std::string& text) {
  for (unsigned char c : text) {
    INPUT in[2]{};
    for (int k = 0; k < 2; ++k) {
      in[k].type = INPUT_KEYBOARD;
      in[k].ki.wScan = c;
      in[k].ki.dwFlags = KEYEVENTF_UNICODE | (k ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, in, sizeof(INPUT));
  }
}

bool TypeInto(HWND dialog, int id, const std::string& text) {
  HWND edit = GetDlgItem(dialog, id);
  if (!ClickControl(dialog, id)) return false;
  if (!WaitFor([&] { return FocusOf(dialog) == edit; }, 5s)) return false;
  PressKey(VK_HOME);
  PressKey(VK_END, {VK_SHIFT});
  if (text.empty()) PressKey(VK_DELETE);
  else TypeText(text);
  return true;
}

std::string ControlText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

bool ControlEnabled(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c && IsWindowEnabled(c);
}

bool ControlChecked(HWND dialog, int id) {
  return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace ocelot::e2e
