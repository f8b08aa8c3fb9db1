// The user's Send To shortcuts as the mail menu list.
#pragma once

#include <string>
#include <vector>

#include "output/mail_menu.h"

namespace ocelot::output {

// Entry 0 "Mail Recipient.MAPIFILE", then the qualifying "*.lnk" files (attributes
// exactly 0x20) of the Send To folder, in enumeration order.
std::vector<std::string> GetSendToShortcuts();

// The mail menu list of this run: read with GetSendToShortcuts at the first call (when the
// main window builds its menus) and kept until the end; shortcuts added later appear at
// the next start.
const std::vector<std::string>& MailMenuList();

// The current user's Send To folder as the shell names it; "" when it names none.
std::string SendToFolder();

}  // namespace ocelot::output
