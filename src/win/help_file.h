// The program's help file, "ochelp.chm" in the program's folder, opened with the shell.
#pragma once

#include <windows.h>

namespace ocelot::win {

// Opens the help file; a file the shell cannot open is reported with the standard
// error box over the owner.
void OpenHelpFile(HWND owner);

}  // namespace ocelot::win
