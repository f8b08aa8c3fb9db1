// The "To:" text of the message settings and the recipients stored in "email.ini".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ocelot::settings {

// Splits a comma-text list: items are separated by a comma or by blanks (a run of blanks,
// or a comma with blanks around it, is one separator); an item in double quotes may hold
// blanks and commas, loses its quotes, and a doubled quote inside it stands for one quote.
// Blanks at either end of the text separate nothing.
std::vector<std::string> SplitRecipients(std::string_view to);
// The recipients as "To:" shows them: joined with "," and no blanks; an item with a
// blank, a comma or a quote is quoted, so that SplitRecipients gives it back whole.
std::string JoinRecipients(const std::vector<std::string>& recipients);

}  // namespace ocelot::settings
