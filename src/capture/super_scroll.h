// Capture mode 12, "SuperScroll": the window under the mouse pointer scrolled page by
// page, every page grabbed into a page file, and the pages stitched into "big.bmp".
#pragma once

#include "capture/capture_host.h"

namespace ocelot::capture {

// Runs the scrolling capture of the window under the pointer: page comparison for browser
// kind 1, the scroll position otherwise. True when "big.bmp" was written and the clipboard
// holds a bitmap. No page file remains afterwards, and no "big.bmp" unless it succeeded;
// a window that closes meanwhile ends it with nothing. Throws ocelot::Error when a page
// cannot be written (a full disk), after removing the files.
bool RunSuperScroll(CaptureHost& host, int browser_kind);

}  // namespace ocelot::capture
