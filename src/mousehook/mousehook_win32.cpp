// mousehook.dll: the low-level mouse hook. It runs on the thread that installed it, so
// the state needs no sharing between processes.
#define MOUSEHOOK_BUILDING
#include "mousehook.h"

namespace {
HHOOK g_hook = nullptr;
HWND g_window = nullptr;
UINT g_message = 0;
MSLLHOOKSTRUCT g_last{};

LRESULT CALLBACK LowLevelMouseProc(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && wp == WM_MOUSEMOVE && lp) {
    g_last = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lp);
    if (g_window) PostMessageA(g_window, g_message, 0, 0);
  }
  return CallNextHookEx(g_hook, code, wp, lp);
}

BOOL RemoveHook() {
  if (!g_hook) return FALSE;
  const BOOL ok = UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  g_window = nullptr;
  return ok;
}
}  // namespace

MOUSEHOOK_API BOOL MouseHook_Start(HWND window, UINT message) {
  g_window = window;
  g_message = message;
  if (g_hook) return TRUE;
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&LowLevelMouseProc), &self);
  g_hook = SetWindowsHookExA(WH_MOUSE_LL, &LowLevelMouseProc, self, 0);
  if (!g_hook) g_window = nullptr;
  return g_hook != nullptr;
}

MOUSEHOOK_API BOOL MouseHook_Stop(void) { return RemoveHook(); }

MOUSEHOOK_API const MSLLHOOKSTRUCT* GetMouseHookStruct(void) { return &g_last; }

// A program that ends (or fails) with the magnifier open never leaves the hook behind.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_DETACH) RemoveHook();
  return TRUE;
}
