// Menus take their state from the command table: each item enabled and checked as its
// row says, a submenu enabled while any command in it is.
#pragma once

#include <windows.h>

#include "commands/command_table.h"

namespace ocelot::commands {

// Sets every item of the menu; returns whether any command of it is enabled.
bool ApplyMenuStates(HMENU menu, const CommandTable& table);
// A window's menu bar: its menus follow the table while the bar's own menu titles stay
// enabled; a command placed on the bar itself follows its row.
void ApplyMenuBarStates(HMENU bar, const CommandTable& table);

}  // namespace ocelot::commands
