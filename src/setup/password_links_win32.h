// The Configuration dialog's doors to "Password Protection" and "Message Settings".
#pragma once

#include <windows.h>

namespace ocelot::setup {

// "Password Protection" over the working folder's password file.
void RunPasswordProtection(HWND owner);
// "Message Settings" over the "email.ini" of the documents folder.
void RunMessageSettings(HWND owner);

}  // namespace ocelot::setup
