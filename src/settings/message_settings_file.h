// "email.ini": the recipients and the subject of the mail that the outside mailer sends,
// always in the "Ocelot" folder of the documents folder (Windows side).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ocelot::settings {

inline constexpr char kRecipientsSection[] = "Recipients";
inline constexpr char kSubjectSection[] = "Subject";
inline constexpr char kSubjectKey[] = "Line";

// The documents folder, "\Ocelot\email.ini", whatever the working folder is.
std::string MessageSettingsPath();

struct MessageSettings {
  std::vector<std::string> recipients;  // the values of "Recipients", in file order
  std::optional<std::string> subject;   // the first value of "Subject", when it has one
};
MessageSettings ReadMessageSettings(const std::string& ini_path);
// Writes the recipients as "TO1", "TO2", ... (keys beyond them stay as they are) and the
// subject as "Subject"/"Line". Throws Error when the file cannot be written.
void WriteMessageSettings(const std::string& ini_path, const std::vector<std::string>& recipients,
                          const std::string& subject);

}  // namespace ocelot::settings
