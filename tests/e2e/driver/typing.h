// Real typing into the program's dialogs, and clicks that wait for a dialog to take input.
#pragma once

#include <windows.h>

#include <string>

#include "ocelot_driver.h"

namespace ocelot::e2e {

// ClickControl once the dialog takes input again: a dialog whose modal child has just
// closed is enabled a moment later, and a click before that is lost.
bool ClickWhenReady(HWND dialog, int id);
// Types the text through SendInput, one character at a time, into whatever has the focus.
void TypeText(const std::string& text);
// Clicks into the edit, selects what it holds and types the text over it; false when the
// edit does not take the focus.
bool TypeInto(HWND dialog, int id, const std::string& text);

}  // namespace ocelot::e2e
