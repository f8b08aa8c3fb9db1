// The toolbars of the program's windows, driven from outside.
#include "toolbar.h"

#include <commctrl.h>

#include "ocelot_driver.h"

namespace ocelot::e2e {

// The main window's toolbar is found by its control id; a main window without one gives a null
// handle, which ToolbarButtonRectIn turns into nothing.
std::optional<RECT> ToolbarButtonRect(HWND main, DWORD pid, int command) {
  return ToolbarButtonRectIn(GetDlgItem(main, kToolbarId), pid, command);
}

// TB_GETRECT writes the rectangle through its lParam pointer inside the toolbar's own process, so
// the buffer is allocated there with VirtualAllocEx and read back afterwards; an address in this
// process would mean nothing to the toolbar.
std::optional<RECT> ToolbarButtonRectIn(HWND toolbar, DWORD pid, int command) {
  if (!toolbar) return std::nullopt;
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return std::nullopt;
  std::optional<RECT> found;
  if (void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
    RECT r{};
    // A zero result means the toolbar has no button with that command id; the rectangle it writes
    // is in the toolbar's client coordinates.
    if (SendMessageA(toolbar, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(remote)) &&
        ReadProcessMemory(process, remote, &r, sizeof r, nullptr)) {
      // The RECT is read as two POINTs, its top-left and bottom-right corners, both turned into
      // screen coordinates for ClickAt.
      MapWindowPoints(toolbar, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
      found = r;
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return found;
}

bool ClickToolbarButton(HWND main, DWORD pid, int command) {
  return ClickToolbarButtonIn(GetDlgItem(main, kToolbarId), pid, command);
}

bool ClickToolbarButtonIn(HWND toolbar, DWORD pid, int command) {
  const auto r = ToolbarButtonRectIn(toolbar, pid, command);
  if (!r) return false;
  // 12 pixels in from the left edge and halfway down lands on the button's face, clear of a
  // drop-down arrow at the right end.
  ClickAt(POINT{r->left + 12, (r->top + r->bottom) / 2});
  return true;
}

bool ClickToolbarArrow(HWND main, DWORD pid, int command) {
  const auto r = ToolbarButtonRectIn(GetDlgItem(main, kToolbarId), pid, command);
  if (!r) return false;
  // 5 pixels in from the right edge lands on the drop-down arrow.
  ClickAt(POINT{r->right - 5, (r->top + r->bottom) / 2});
  return true;
}

bool ToolbarButtonEnabled(HWND toolbar, int command) {
  // A null toolbar counts as disabled; this message carries no pointer, so no memory in the other
  // process is needed.
  return toolbar && SendMessageA(toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0) != 0;
}

}  // namespace ocelot::e2e
