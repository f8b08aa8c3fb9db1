// The message as a ".eml" draft in the working folder, for when no MAPI mail program
// takes it.
#pragma once

#include <string>

#include "mailer/mail_job.h"

namespace ocelot::mailer {

// Writes the message (texts converted from the ANSI code page to UTF-8, the files read
// whole) as the first free "mail<n>.eml" of the folder; returns its path. Throws Error.
std::string WriteEmlDraft(const MailJob& job, const std::string& folder);

}  // namespace ocelot::mailer
