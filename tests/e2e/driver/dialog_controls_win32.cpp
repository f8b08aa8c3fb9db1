// Dialog controls from outside.
#include "dialog_controls.h"

#include <algorithm>
#include <iterator>

namespace ocelot::e2e {

namespace {
std::string Narrow(const std::wstring& w) {
  if (w.empty()) return "";
  const int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n - 1));
  return out;
}

std::wstring Widen(const std::string& s) {
  const int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, out.data(), n);
  out.resize(static_cast<std::size_t>(n - 1));
  return out;
}

LRESULT Send(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(w, msg, wp, lp, SMTO_ABORTIFHUNG, 10000, &result);
  return static_cast<LRESULT>(result);
}

struct ChildSearch {
  std::string caption;
  HWND found = nullptr;
};

BOOL CALLBACK FindChildText(HWND child, LPARAM lp) {
  auto* search = reinterpret_cast<ChildSearch*>(lp);
  wchar_t text[256] = {};
  Send(child, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
  if (Narrow(text) == search->caption) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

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
  if (IsChecked(dialog, id) == checked) return true;
  if (!ClickControl(dialog, id)) return false;
  return WaitFor([&] { return IsChecked(dialog, id) == checked; }, 5s);
}

bool IsChecked(HWND dialog, int id) {
  return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool IsControlEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::string ControlText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

void SetControlText(HWND dialog, int id, const std::string& text) {
  SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND ChildWithText(HWND dialog, const std::string& caption) {
  ChildSearch search{caption};
  EnumChildWindows(dialog, &FindChildText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string ComboSelection(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  const LRESULT index = Send(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return "";
  wchar_t text[128] = {};
  Send(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return Narrow(text);
}

bool ChooseComboEntry(HWND dialog, int id, const std::string& entry) {
  HWND combo = GetDlgItem(dialog, id);
  const std::wstring wide = Widen(entry);
  const LRESULT index = Send(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
  if (index == CB_ERR) return false;
  Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL notifies nobody; a user's choice sends this to the dialog.
  Send(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  return true;
}

}  // namespace ocelot::e2e
