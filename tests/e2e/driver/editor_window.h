// The image editor from outside: its window, its controls wherever they sit (the zoom list
// lives in the toolbar), its status line, where the displayed image is on the screen, and
// drags over it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "driver/ocelot_driver.h"

namespace ocelot::e2e {

// The program's visible editor window; nullptr when none shows in time.
HWND WaitEditor(DWORD pid, Duration timeout = 15s);
// A child of the window at any depth with this control id.
HWND FindControl(HWND window, int id);
// The status line's first part ("<w> x <h> Pixels").
std::string EditorStatus(HWND editor);
// Chooses an entry of the zoom list and tells its owner, as a choice of the user does.
void ChooseEditorZoom(HWND editor, int entry);
// Where the view shows the image on the screen: the part of the view that differs from
// the background at the view's top-left corner (the image is centred when smaller).
std::optional<RECT> DisplayedImageOnScreen(HWND editor);
// A drag with the left button between two points of the displayed image (its pixels,
// from its top-left corner).
bool DragOnImage(HWND editor, POINT from, POINT to);
// A real click on a point of the displayed image.
bool ClickOnImage(HWND editor, POINT at);

}  // namespace ocelot::e2e
