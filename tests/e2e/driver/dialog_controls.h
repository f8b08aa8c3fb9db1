// Working the program's own dialogs from outside as the user does: real clicks on their
// controls and real typing into their edits.
#pragma once

#include <windows.h>

#include <string>

#include "ocelot_driver.h"

namespace ocelot::e2e {

// A visible dialog ("#32770") of the process with this caption; nullptr when none appears.
HWND WaitDialog(const OcelotProcess& app, const char* caption, Duration timeout = 10s);
// A real click in the middle of the dialog's control once it and the dialog take input;
// false when it has no such control or it stays disabled.
bool ClickControl(HWND dialog, int id);
// Types the text through SendInput, one character at a time, into whatever has the focus.
void TypeText(const std::string& text);
// Clicks into the edit, selects what it holds and types the text over it; false when the
// edit does not take the focus.
bool TypeInto(HWND dialog, int id, const std::string& text);
std::string ControlText(HWND dialog, int id);
bool ControlEnabled(HWND dialog, int id);
bool ControlChecked(HWND dialog, int id);

}  // namespace ocelot::e2e
