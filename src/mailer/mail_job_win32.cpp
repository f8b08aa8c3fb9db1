// Reading what ocelot left for the mailer.
#include "mailer/mail_job.h"

#include <windows.h>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "mailer/attach_list.h"
#include "settings/message_settings_file.h"
#include "settings/working_folder.h"
#include "settings/working_folder_rules.h"

namespace ocelot::mailer {

namespace {
// A list of a few hundred paths; anything far larger is not ours.
constexpr std::size_t kMaxAttachBytes = 4u << 20;
}  // namespace

std::string MailerWorkingFolder() {
  // The INI value with the user name expanded; an empty value falls back to the default folder
  // under the documents folder.
  std::string folder = settings::ExpandUserName(
      settings::ReadIniString(settings::kWorkingPathSection, settings::kWorkingPathKey, ""));
  if (folder.empty()) folder = settings::DefaultWorkingFolder(settings::GetDocumentsFolder());
  while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

MailJob ReadMailJob(const std::string& working_folder) {
  MailJob job;
  const std::string attach = JoinPath(working_folder, kAttachFileName);
  if (FileExists(attach)) {
    // The read is capped at kMaxAttachBytes.
    const auto bytes = ReadFileBytes(attach, kMaxAttachBytes);
    for (const auto& path : ParseAttachList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
      // Keeps only listed paths that exist and are not folders; the order and the removal of
      // repeats come from ParseAttachList.
      const DWORD attributes = GetFileAttributesA(path.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        job.attachments.push_back(path);
    }
  }
  const std::string ini = settings::MessageSettingsPath();
  // Without the settings file, the job has no recipients and an empty subject.
  if (FileExists(ini)) {
    const settings::MessageSettings stored = settings::ReadMessageSettings(ini);
    job.to = CleanRecipients(stored.recipients);
    // A subject missing from the settings leaves the subject empty.
    if (stored.subject) job.subject = *stored.subject;
  }
  return job;
}

}  // namespace ocelot::mailer
