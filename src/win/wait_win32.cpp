// Message pumping and WaitSeconds.
#include "win/wait.h"

#include <windows.h>

namespace ocelot::win {

bool PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Returning false lets callers stop waiting.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

void WaitSeconds(double seconds) {
  const ULONGLONG start = GetTickCount64();
  // For example, 1.5 seconds gives a span of 1500 ms; fractions of a millisecond are dropped.
  const auto span = static_cast<ULONGLONG>(seconds * 1000.0);
  while (GetTickCount64() - start < span) {
    if (!PumpMessages()) return;
    // Sleep until a message arrives or the time is up, instead of spinning.
    const ULONGLONG elapsed = GetTickCount64() - start;
    // Rechecked because pumping may use up the rest; otherwise span - elapsed would underflow.
    if (elapsed < span)
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(span - elapsed), QS_ALLINPUT);
  }
}

void RunModalLoop(const bool& done) {
  MSG msg;
  // done is read by reference, so a window procedure that sets it ends the loop.
  while (!done) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    // GetMessageA returns -1 on error; stopping avoids spinning.
    if (got < 0) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace ocelot::win
