// The thumbnails viewer from outside: the viewer once its caption counts its cells, where
// a Large cell shows on the screen, real clicks on cells with Shift or Ctrl held, and the
// red selection frames around them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "ocelot_driver.h"

namespace ocelot::e2e {

inline constexpr int kThumbsCommand = 1207;  // the main toolbar's "Thumbs"
inline constexpr int kThumbCellsId = 9410;   // the viewer's cells window
inline constexpr int kThumbStatusId = 9411;  // its status panel

// The program's visible viewer whose caption says "Thumbnail Viewer - <cells> images";
// nullptr when none shows in time.
HWND WaitThumbViewer(DWORD pid, std::size_t cells, Duration timeout = 20s);

// A point of the viewer's cells window (its client coordinates) where the screen shows
// it.
POINT OnScreen(HWND viewer, int x, int y);
COLORREF ScreenPixel(POINT p);

// Large cells on a 1024-pixel-wide screen: five columns, 188 pixels apart, rows 163 apart.
POINT LargeCellCorner(int cell);
// A real left click on the middle of a Large cell with the modifier keys held.
void ClickCell(HWND viewer, int cell, std::initializer_list<WORD> held = {});
// A real right click there: the cell's pop-up menu opens.
void RightClickCell(HWND viewer, int cell);
// Whether the red selection frame, 3 pixels outside the cell, shows for exactly the
// selected ones of the Large cells 1..count.
bool FramesAre(HWND viewer, int count, const std::vector<int>& selected);

}  // namespace ocelot::e2e
