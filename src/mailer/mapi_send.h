// Handing the mail to the user's mail program through Simple MAPI.
#pragma once

#include "mailer/mail_job.h"

namespace ocelot::mailer {

// Whether a MAPI mail program is installed: HKLM\Software\Clients\Mail names one.
bool MapiMailProgramInstalled();

enum class MapiResult { Handed, Cancelled, Failed };
// MAPISendMail of "mapi32.dll" with its dialog, so the user sees and sends the message in
// the mail program; Cancelled when the user dropped it there.
MapiResult SendThroughMapi(const MailJob& job);

}  // namespace ocelot::mailer
