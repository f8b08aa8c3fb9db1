// Status bars and toolbars as several windows lay them out: a status bar whose last part
// holds a progress bar, and a button's drop-down menu.
#pragma once

#include <windows.h>

namespace ocelot::win {

// Lays the status bar out along the bottom of its parent with two parts, the last one
// `progress_width` wide holding the progress bar, kept `inset` pixels inside the part and
// `grip` more from its right end (where a size grip draws). Returns the bar's height.
int LayoutStatusWithProgress(HWND status, HWND progress, int progress_width, int inset = 0, int grip = 0);

// Shows the pop-up menu below the toolbar button (the item's index) as a drop-down opens;
// the command chosen, 0 for none.
int TrackMenuBelowButton(HWND toolbar, int item, HMENU popup, HWND owner);

}  // namespace ocelot::win
