// The toolbars from outside (the main window's unless another is given): where a button
// is on the screen, whether it is enabled, and real clicks on its body or drop-down arrow.
#pragma once

#include <windows.h>

#include <optional>

namespace ocelot::e2e {

inline constexpr int kToolbarId = 3000;

// The button of that command on the screen (TB_GETRECT answered into the program's own
// memory); nothing when the toolbar has no such button.
std::optional<RECT> ToolbarButtonRect(HWND main, DWORD pid, int command);
// A click on the button's face, left of a drop-down arrow.
bool ClickToolbarButton(HWND main, DWORD pid, int command);
// A click on the button's drop-down arrow, at its right end.
bool ClickToolbarArrow(HWND main, DWORD pid, int command);

// The same for the toolbar of another window, given itself.
std::optional<RECT> ToolbarButtonRectIn(HWND toolbar, DWORD pid, int command);
bool ClickToolbarButtonIn(HWND toolbar, DWORD pid, int command);
bool ToolbarButtonEnabled(HWND toolbar, int command);

}  // namespace ocelot::e2e
