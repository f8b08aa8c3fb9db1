// TfrmMain: the menus and toolbar buttons take their state from the command table, and
// the pop-up menu of the list and the view.
#include <windows.h>
#include <commctrl.h>

#include <array>

#include "app/frm_main.h"
#include "app/frm_main_parts.h"
#include "app/resource.h"
#include "commands/command_ids.h"
#include "commands/menu_states.h"
#include "win/bars.h"

namespace ocelot::app {

void TfrmMain::UpdateMenuStates(HMENU menu) {
  if (menu) commands::ApplyMenuStates(menu, commands_);
}

void TfrmMain::UpdateCommandStates() {
  if (!hwnd()) return;
  // The menu bar's own items stay enabled; their menus follow the table.
  commands::ApplyMenuBarStates(GetMenu(hwnd()), commands_);
  if (toolbar_) {
    const int count = static_cast<int>(SendMessageA(toolbar_, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      TBBUTTON button{};
      if (!SendMessageA(toolbar_, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button))) continue;
      SendMessageA(toolbar_, TB_ENABLEBUTTON, button.idCommand, MAKELPARAM(commands_.Enabled(button.idCommand), 0));
    }
  }
}

LRESULT TfrmMain::OnToolbarDropDown(const NMTOOLBARA& button) {
  const int resource = DropDownMenuFor(button.iItem);
  if (!resource) return TBDDRET_NODEFAULT;
  win::ScopedMenu menu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource)));
  HMENU popup = GetSubMenu(menu.get(), 0);
  UpdateMenuStates(popup);
  const int cmd = win::TrackMenuBelowButton(toolbar_, button.iItem, popup, hwnd());
  if (cmd) OnCommand(cmd, 0, nullptr);
  return TBDDRET_DEFAULT;
}

void TfrmMain::OnContextMenu(HWND source, POINT pt) {
  if (source != lbPicNames && source != main_image_.hwnd()) return;
  if (pt.x == -1 && pt.y == -1) {  // from the keyboard
    RECT r;
    GetWindowRect(source, &r);
    pt = POINT{r.left + 8, r.top + 8};
  }
  HMENU popup = GetSubMenu(image_menu_.get(), 0);
  web_image_commands_.ImageMenuOpening();
  UpdateMenuStates(popup);
  const int cmd = static_cast<int>(
      TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, pt.x, pt.y, 0, hwnd(), nullptr));
  if (cmd) OnCommand(cmd, 0, nullptr);
}

}  // namespace ocelot::app
