// The rules of sending images by mail.
#include "output/mail_send.h"

#include "common/text.h"
#include "output/mail_menu.h"

namespace ocelot::output {

// Once one path fails to fit, every later path is skipped and fitting stops counting, so fitting
// is always a prefix of the list. For example, with paths of 600 and 500 characters, 600 fits, but
// 600+1+500=1101 exceeds 1023: fitting 1, total 2, not Complete.
ArgumentText BuildArgumentText(const std::vector<std::string>& short_paths) {
  ArgumentText out;
  out.total = short_paths.size();
  bool full = false;
  for (const auto& path : short_paths) {
    if (path.empty()) {  // nothing to pass, nothing to count against the room
      // An empty path counts as fitting only before the text is full, so it cannot make a cut list
      // look complete.
      if (!full) ++out.fitting;
      continue;
    }
    const std::size_t needed = out.text.size() + (out.text.empty() ? 0 : 1) + path.size();
    if (full || needed > kMaxArgumentText) {
      full = true;
      continue;
    }
    if (!out.text.empty()) out.text += ' ';
    out.text += path;
    ++out.fitting;
  }
  return out;
}

std::string ArgumentTextTooLongMessage(std::size_t fitting, std::size_t total) {
  return "The paths of the " + std::to_string(total) +
         " selected images are too long to hand to this program together.\rOnly the first " +
         std::to_string(fitting) + (fitting == 1 ? " image fits" : " images fit") +
         ": select fewer images and send them again. Nothing was sent.";
}

// An index of 3 gives "3\r\n", which ParseDefMail reads back as 3.
std::string DefMailText(std::size_t index) { return std::to_string(index) + "\r\n"; }

std::optional<std::size_t> ParseDefMail(std::string_view text) {
  const auto lines = SplitLines(text);
  if (lines.empty()) return std::nullopt;
  std::string_view line = lines.front();
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  // Nine digits at most keep the value below 10^9, so it cannot overflow even a 32-bit size_t.
  // Leading zeros are accepted ("007" is 7), while signs are refused.
  if (line.empty() || line.size() > 9) return std::nullopt;
  std::size_t value = 0;
  for (const char ch : line) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(ch - '0');
  }
  return value;
}

std::string AttachListText(const std::vector<std::string>& paths) { return JoinLines(paths); }

bool IsSendToShortcutPath(std::string_view path, std::string_view send_to_folder) {
  // Trailing separators are trimmed so that "C:\SendTo\" and "C:\SendTo" compare alike.
  while (!send_to_folder.empty() && (send_to_folder.back() == '\\' || send_to_folder.back() == '/'))
    send_to_folder.remove_suffix(1);
  // A path no longer than the folder plus one separator leaves no room for a name.
  if (send_to_folder.empty() || path.size() <= send_to_folder.size() + 1) return false;
  if (!EqualsIgnoreCase(path.substr(0, send_to_folder.size()), send_to_folder)) return false;
  // Only a backslash may follow the folder, so a path that merely begins with the folder's name is
  // refused.
  if (path[send_to_folder.size()] != '\\') return false;
  const std::string_view name = path.substr(send_to_folder.size() + 1);
  // The name must be one component inside the folder, with no further separator or drive colon.
  if (name.find_first_of("\\/:") != std::string_view::npos) return false;
  // Four characters or fewer would be ".lnk" alone or shorter, leaving no name before the
  // extension.
  if (name == "." || name == ".." || name.size() <= 4) return false;
  if (!EqualsIgnoreCase(name.substr(name.size() - 4), ".lnk")) return false;
  return IsMailShortcutName(name);
}

}  // namespace ocelot::output
