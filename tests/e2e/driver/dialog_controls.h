// Reading and working the controls of a dialog of the program from outside: texts, check
// boxes, drop-down lists chosen the way a user's choice reaches the dialog, real clicks.
#pragma once

#include <windows.h>

#include <string>

namespace ocelot::e2e {

// The control's text (WM_GETTEXT, as the control holds it now).
std::string ControlText(HWND dialog, int id);
bool ControlChecked(HWND dialog, int id);
bool ControlEnabled(HWND dialog, int id);
// A real click on the middle of the control; false when it is not there.
bool ClickControl(HWND dialog, int id);
// The child whose text is the caption (with its '&'), or nullptr.
HWND ChildWithText(HWND dialog, const std::string& caption);
// The text of a drop-down list's selected entry; empty when none is selected.
std::string ComboSelection(HWND dialog, int id);
// Selects the entry whose text is exactly `entry` and sends the dialog the change notice
// a user's choice sends; false when the list has no such entry.
bool ChooseComboEntry(HWND dialog, int id, const std::string& entry);

}  // namespace ocelot::e2e
