// "email.ini" through the profile-string functions.
#include "settings/message_settings_file.h"

#include <windows.h>

#include "common/error.h"
#include "common/text.h"
#include "settings/working_folder.h"

namespace ocelot::settings {
namespace {
constexpr char kFolderName[] = "Ocelot";
constexpr char kFileName[] = "email.ini";
constexpr char kRecipientKeyPrefix[] = "TO";
// A section longer than this is not ours to read whole; what fits is used.
constexpr DWORD kMaxSectionChars = 16u << 20;

// The "key=value" entries of a section, in file order; lines without "=" are no entries.
std::vector<std::string> SectionValues(const std::string& ini_path, const char* section) {
  std::vector<char> buf(32768);
  DWORD n = 0;
  for (;;) {
    n = GetPrivateProfileSectionA(section, buf.data(), static_cast<DWORD>(buf.size()), ini_path.c_str());
    // A section that did not fit comes back as the buffer's size less two.
    if (n + 2 < buf.size() || buf.size() >= kMaxSectionChars) break;
    buf.assign(buf.size() * 2, '\0');
  }
  std::vector<std::string> values;
  for (std::size_t at = 0; at < n && buf[at] != '\0';) {
    const std::string entry(buf.data() + at);
    at += entry.size() + 1;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) values.push_back(entry.substr(eq + 1));
  }
  return values;
}

void WriteValue(const std::string& ini_path, const char* section, const std::string& key, const std::string& value) {
  if (!WritePrivateProfileStringA(section, key.c_str(), value.c_str(), ini_path.c_str()))
    throw Error("Cannot write " + ini_path + " (error " + std::to_string(GetLastError()) + ")");
}
}  // namespace

std::string MessageSettingsPath() { return JoinPath(JoinPath(GetDocumentsFolder(), kFolderName), kFileName); }

MessageSettings ReadMessageSettings(const std::string& ini_path) {
  MessageSettings s;
  s.recipients = SectionValues(ini_path, kRecipientsSection);
  const auto subject = SectionValues(ini_path, kSubjectSection);
  if (!subject.empty()) s.subject = subject.front();
  return s;
}

void WriteMessageSettings(const std::string& ini_path, const std::vector<std::string>& recipients,
                          const std::string& subject) {
  for (std::size_t k = 0; k < recipients.size(); ++k)
    WriteValue(ini_path, kRecipientsSection, kRecipientKeyPrefix + std::to_string(k + 1), recipients[k]);
  WriteValue(ini_path, kSubjectSection, kSubjectKey, subject);
}

}  // namespace ocelot::settings
