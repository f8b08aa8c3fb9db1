// Working the controls of the program's own dialogs from outside: real clicks on buttons
// and boxes, the texts of edits and labels.
#pragma once

#include <windows.h>

#include <string>

#include "ocelot_driver.h"

namespace ocelot::e2e {

// A visible dialog ("#32770") of the process with this caption; nullptr when none shows.
HWND WaitDialog(const OcelotProcess& app, const char* caption, Duration timeout = 15s);

// A real click in the middle of the control; false when it is hidden or disabled.
bool ClickControl(HWND dialog, int id);
// Clicks a check box until it shows the state (one click, then waits for it).
bool ClickCheckBox(HWND dialog, int id, bool checked);
bool IsChecked(HWND dialog, int id);
bool IsControlEnabled(HWND dialog, int id);

std::string ControlText(HWND dialog, int id);
// Replaces an edit's text as typing does: the dialog is told of the change.
void SetControlText(HWND dialog, int id, const std::string& text);

}  // namespace ocelot::e2e
