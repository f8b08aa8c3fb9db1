// Tree views and list views of the program's dialogs from outside: their lines read into
// the program's own memory, and real clicks on a line (with keys held, as a user selects
// several).
#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace ocelot::e2e {

// The names of a list view's first column, in list order.
std::vector<std::string> ListViewNames(HWND list, DWORD pid);
// The names of the selected lines.
std::vector<std::string> ListViewSelection(HWND list, DWORD pid);
// A real click on the line's name (keys such as VK_CONTROL held); false when the list
// has no such line in sight.
bool ClickListViewLine(HWND list, DWORD pid, const std::string& name, std::initializer_list<WORD> held = {});
bool DoubleClickListViewLine(HWND list, DWORD pid, const std::string& name);

// The texts of the tree's lines in sight, top to bottom.
std::vector<std::string> VisibleTreeItems(HWND tree, DWORD pid);
// A real click on the first line in sight with this text; false when there is none.
bool ClickTreeItem(HWND tree, DWORD pid, const std::string& text);

}  // namespace ocelot::e2e
