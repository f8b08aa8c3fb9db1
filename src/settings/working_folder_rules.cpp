// The portable rules of the working folder.
#include "settings/working_folder_rules.h"

#include <algorithm>
#include <array>

#include "common/text.h"

namespace ocelot::settings {

namespace {
constexpr std::string_view kToken = "%username%";

// Kept settings files, all in lower case: InKeptList lowers the name before this lookup, so a
// mixed-case entry here would never match. The 18 in the type must match the number of names.
constexpr std::array<std::string_view, 18> kKeptSettingsFiles = {
    "ocelot.cfg", "jpeg.cfg", "defmail.dat", "nosplash.dat", "iconpw.dat", "pw.dat",
    "show1.dat", "lastsave.dat", "zoommode.dat", "repeat.dat", "thumbview.dat", "smtp.dat",
    "editor.dat", "mapi.dat", "printersetup.cfg", "smtpselect.dat", "quality.dat", "dospath.dat"};

// `extra` is compared with the lowered name, so callers must pass it in lower case; the two
// callers pass "email.ini" and "maillog".
bool InKeptList(std::string_view file_name, std::string_view extra) {
  const std::string lower = ToLower(file_name);
  // The mailer's drafts ("mail<n>.eml") are the user's messages, not session files.
  const bool mail_draft = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".eml") == 0;
  // A name is kept when it equals extra, ends in ".eml" after at least one other character
  // ("mail1.eml" is kept, ".eml" alone is not), or is one of the listed settings files.
  return lower == extra || mail_draft ||
         std::find(kKeptSettingsFiles.begin(), kKeptSettingsFiles.end(), lower) != kKeptSettingsFiles.end();
}
}  // namespace

std::string ReplaceUserNameToken(std::string_view path, std::string_view user_name) {
  std::string out(path);
  const auto pos = ToLower(path).find(kToken);
  if (path.empty() || pos == std::string::npos) return out;
  out.replace(pos, kToken.size(), user_name);
  return out;
}

std::string IniPathIn(std::string_view documents_folder) { return JoinPath(documents_folder, kIniFileName); }

std::string DefaultWorkingFolder(std::string_view documents_folder) { return JoinPath(documents_folder, "Ocelot"); }

// The two lists differ only in the one extra name passed to InKeptList.
bool IsKeptByCleanup(std::string_view file_name) { return InKeptList(file_name, "email.ini"); }

bool IsKeptForUnsavedTest(std::string_view file_name) { return InKeptList(file_name, "maillog"); }

}  // namespace ocelot::settings
