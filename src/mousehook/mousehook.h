// mousehook.dll: a system-wide low-level mouse hook for the magnifier. It posts a message
// to a window whenever the mouse moves and keeps the last event's data, whose first two
// 32-bit integers are the screen x and y of the pointer (MSLLHOOKSTRUCT).
#pragma once

#include <windows.h>

#ifdef MOUSEHOOK_BUILDING
#define MOUSEHOOK_API extern "C" __declspec(dllexport)
#else
#define MOUSEHOOK_API extern "C" __declspec(dllimport)
#endif

// Installs the hook on the calling thread, which must pump messages; `message` is posted to
// `window` at every mouse move. True on success (also when it was already installed: the
// new window and message replace the old ones).
MOUSEHOOK_API BOOL MouseHook_Start(HWND window, UINT message);
// Removes the hook. True on success; false when none was installed or removing failed.
MOUSEHOOK_API BOOL MouseHook_Stop(void);
// The last mouse event seen (all zero before the first).
MOUSEHOOK_API const MSLLHOOKSTRUCT* GetMouseHookStruct(void);
