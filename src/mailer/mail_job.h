// The mail the mailer hands on: recipients, subject and the image files (Windows side,
// ANSI text as the files hold it).
#pragma once

#include <string>
#include <vector>

namespace ocelot::mailer {

struct MailJob {
  std::vector<std::string> to;
  std::string subject;
  std::vector<std::string> attachments;  // full paths of existing files
};

// The working folder as ocelot finds it through "OCL.INI" ("WORKINGPATH"/"PATH", the
// user name expanded, the documents folder's "Ocelot" when empty); nothing is written.
std::string MailerWorkingFolder();

// "attach.dat" of the working folder and "email.ini"; listed files that are missing are
// left out.
MailJob ReadMailJob(const std::string& working_folder);

}  // namespace ocelot::mailer
