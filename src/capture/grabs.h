// The grabs of capture modes 0 to 7 and 11: full screen, active window, its client area,
// the drawn rectangle and circle with their "with Repeat" variants, and the two-press grabs.
#pragma once

#include "capture/capture_host.h"

namespace ocelot::capture {

// Runs the grab of `mode` (0 to 7, 11 or 12; modes 7 and 11 through the options' two-press
// grabs, false at the first press). True when the clipboard holds a bitmap afterwards;
// the view then holds the grabbed image too (mode 12 leaves it in "big.bmp" instead). With
// `auto_capture` the modes 3, 5, 6, 7, 11 and 12 do nothing and mode 4 runs only with a
// remembered rectangle ("repeat.dat"); a grab that did not run, any other mode, a
// cancelled selection or an empty selection give false.
// Throws ocelot::Error, before anything is grabbed, when "repeat.dat" cannot be read or
// does not hold four integers.
bool RunGrab(int mode, CaptureHost& host, const GrabOptions& options);

// The client area of the window, as mode 2 grabs the active window's: the pointer drawn
// if asked, the grab onto the clipboard and into the view, the screen repainted. The full
// screen when the window's client area cannot be read.
void GrabClientArea(CaptureHost& host, const GrabOptions& options, HWND window);

}  // namespace ocelot::capture
