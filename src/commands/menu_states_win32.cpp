// Setting menus from the command table.
#include "commands/menu_states.h"

namespace ocelot::commands {

// Walks the items by position. Separators, and items whose info cannot be read, are skipped and
// count for nothing. A submenu item is enabled when its recursion finds any enabled command, so a
// menu of greyed commands is greyed itself.
bool ApplyMenuStates(HMENU menu, const CommandTable& table) {
  bool any = false;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info) || (info.fType & MFT_SEPARATOR)) continue;
    bool enabled = false;
    if (info.hSubMenu) {
      enabled = ApplyMenuStates(info.hSubMenu, table);
    } else {
      const int id = static_cast<int>(info.wID);
      enabled = table.Enabled(id);
      CheckMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (table.Checked(id) ? MF_CHECKED : MF_UNCHECKED));
    }
    EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    any = any || enabled;
  }
  return any;
}

// Submenu titles are never greyed here, because the submenu's result is ignored. A plain bar item
// follows its row only when it has an id; GetMenuItemID gives -1 for items without one. A null bar
// counts as zero items.
void ApplyMenuBarStates(HMENU bar, const CommandTable& table) {
  for (int i = 0, n = bar ? GetMenuItemCount(bar) : 0; i < n; ++i) {
    if (HMENU sub = GetSubMenu(bar, i)) {
      ApplyMenuStates(sub, table);
    } else {
      const UINT id = GetMenuItemID(bar, i);
      if (id != static_cast<UINT>(-1))
        EnableMenuItem(bar, static_cast<UINT>(i),
                       MF_BYPOSITION | (table.Enabled(static_cast<int>(id)) ? MF_ENABLED : MF_GRAYED));
    }
  }
}

}  // namespace ocelot::commands
