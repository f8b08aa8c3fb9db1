// Dialog controls from outside.
#include "dialog_controls.h"

#include <algorithm>

namespace ocelot::e2e {

// Polls until a visible dialog of the process with that class and caption appears. When several
// match, the last visible one in the enumeration wins. The result is nullptr after the timeout.
HWND WaitDialog(const OcelotProcess& app, const char* caption, Duration timeout) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        for (HWND w : TopLevelWindows(app.Pid(), "#32770", caption))
          if (IsVisible(w)) found = w;
        return found != nullptr;
      },
      timeout);
  return found;
}

bool ClickControl(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (!control || !IsWindowVisible(control) || !IsWindowEnabled(control)) return false;
  RECT r;
  GetWindowRect(control, &r);
  // Left of the middle for boxes and radios: on their square or caption either way.
  ClickAt(POINT{r.left + std::min<LONG>(8, (r.right - r.left) / 2), (r.top + r.bottom) / 2});
  return true;
}

bool ClickCheckBox(HWND dialog, int id, bool checked) {
  // Returns at once when the box already shows the state, since a click would flip it away.
  if (IsChecked(dialog, id) == checked) return true;
  if (!ClickControl(dialog, id)) return false;
  // The state is polled for up to five seconds rather than read once, so a change that lands after
  // the click returns still counts.
  return WaitFor([&] { return IsChecked(dialog, id) == checked; }, 5s);
}

bool IsChecked(HWND dialog, int id) {
  return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool IsControlEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::string ControlText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

void SetControlText(HWND dialog, int id, const std::string& text) {
  // The system carries WM_SETTEXT's string across processes, so a local pointer works here without
  // memory in the program.
  SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace ocelot::e2e
