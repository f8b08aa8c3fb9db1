// hotkey_holder.exe: a stand-in for another program that holds a key combination.
//
//   hotkey_holder.exe Ctrl+Shift+F5
//
// Modifiers "Ctrl", "Alt" and "Shift", then a key "F1".."F12" or "A".."Z". Once the
// combination is registered it shows a window of class "OcelotHotkeyHolder" captioned
// "Hotkey Holder", and holds the combination until it is ended. Exit code 2 for an
// argument it does not understand, 1 when the system refused the combination.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

constexpr char kClassName[] = "OcelotHotkeyHolder";
constexpr int kHeldId = 1;

bool ParseCombination(std::string text, UINT& modifiers, UINT& vk) {
  modifiers = 0;
  vk = 0;
  for (;;) {
    const auto plus = text.find('+');
    const std::string part = text.substr(0, plus);
    if (plus == std::string::npos) {
      if (part.size() == 1 && part[0] >= 'A' && part[0] <= 'Z') vk = static_cast<UINT>(part[0]);
      if (part.size() >= 2 && part[0] == 'F') {
        const int n = std::atoi(part.c_str() + 1);
        if (n >= 1 && n <= 12) vk = static_cast<UINT>(VK_F1 + n - 1);
      }
      return vk != 0;
    }
    if (part == "Ctrl") modifiers |= MOD_CONTROL;
    else if (part == "Alt") modifiers |= MOD_ALT;
    else if (part == "Shift") modifiers |= MOD_SHIFT;
    else return false;
    text.erase(0, plus + 1);
  }
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    UnregisterHotKey(hwnd, kHeldId);
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  UINT modifiers = 0, vk = 0;
  if (!ParseCombination(command_line, modifiers, vk)) return 2;
  WNDCLASSA wc{};
  wc.lpfnWndProc = &WindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, kClassName, "Hotkey Holder", WS_OVERLAPPEDWINDOW, 700, 10, 200, 80, nullptr,
                                nullptr, instance, nullptr);
  if (!window) return 1;
  if (!RegisterHotKey(window, kHeldId, modifiers, vk)) return 1;
  // Shown only once it holds the keys, so a test waits for the window, not for a time.
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 0;
}
