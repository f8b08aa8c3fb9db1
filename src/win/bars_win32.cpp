// Status bars and toolbars shared by the windows.
#include "win/bars.h"

#include <commctrl.h>

#include <algorithm>

namespace ocelot::win {

int LayoutStatusWithProgress(HWND status, HWND progress, int progress_width, int inset, int grip) {
  RECT client{};
  GetClientRect(GetParent(status), &client);
  // WM_SIZE makes the bar place itself along its parent's bottom before its height is read.
  SendMessageA(status, WM_SIZE, 0, 0);
  RECT bar{};
  GetWindowRect(status, &bar);
  // Parent 800 wide with progress_width 150 gives parts ending at 650 and at the right edge (-1);
  // a narrow parent clamps the first end at 0.
  const int parts[2] = {std::max(0, static_cast<int>(client.right) - progress_width), -1};
  SendMessageA(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  RECT part{};
  SendMessageA(status, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part));
  // The progress bar fills part 1 less inset on each side and grip more on the right, with sizes
  // clamped at 0.
  MoveWindow(progress, part.left + inset, part.top + inset,
             std::max(0, static_cast<int>(part.right - part.left) - 2 * inset - grip),
             std::max(0, static_cast<int>(part.bottom - part.top) - 2 * inset), TRUE);
  return bar.bottom - bar.top;
}

int TrackMenuBelowButton(HWND toolbar, int item, HMENU popup, HWND owner) {
  RECT r{};
  SendMessageA(toolbar, TB_GETRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
  // Both corners of the button's client rectangle are mapped to screen coordinates for the menu.
  MapWindowPoints(toolbar, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  TPMPARAMS exclude{sizeof(TPMPARAMS), r};
  // The excluded rectangle keeps the menu off the button; TPM_RETURNCMD returns the chosen id
  // instead of posting WM_COMMAND, and 0 when nothing is chosen.
  return static_cast<int>(TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL,
                                           r.left, r.bottom, owner, &exclude));
}

}  // namespace ocelot::win
