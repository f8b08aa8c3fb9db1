// Reading "attach.dat" and cleaning the recipients.
#include "mailer/attach_list.h"

#include <algorithm>

#include "common/text.h"

namespace ocelot::mailer {

namespace {
// Removes only blanks and tabs from both ends, so " a.bmp\t" becomes "a.bmp"; the result is a view
// into the caller's text, not a copy.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool HasControlCharacter(std::string_view s) {
  // Bytes below 0x20 and DEL count as control characters; the cast to unsigned char keeps high
  // ANSI or UTF-8 bytes from reading as negative, so they pass.
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool Contains(const std::vector<std::string>& list, std::string_view item) {
  // A linear search ignoring case, so removing repeats takes time quadratic in the number of
  // entries.
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return EqualsIgnoreCase(s, item); });
}
}  // namespace

std::vector<std::string> ParseAttachList(std::string_view text) {
  // The UTF-8 byte order mark is dropped only at the very start of the text.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> paths;
  for (const auto& raw : SplitLines(text)) {
    // The length limit applies to the raw line, before trimming.
    if (raw.size() > kMaxAttachLine) continue;
    std::string_view line = Trimmed(raw);
    // One pair of quotes is removed after trimming, and what they held is trimmed again; a line of
    // just "" ends up empty and is skipped.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = Trimmed(line.substr(1, line.size() - 2));
    if (line.empty() || HasControlCharacter(line)) continue;
    // The first spelling of a repeated path is kept, and list order is preserved.
    if (!Contains(paths, line)) paths.emplace_back(line);
  }
  return paths;
}

std::vector<std::string> CleanRecipients(const std::vector<std::string>& stored) {
  std::vector<std::string> out;
  for (const auto& value : stored) {
    std::string_view r = Trimmed(value);
    // The prefix is matched ignoring case and removed once, so "SMTP:  a@b" becomes "a@b".
    if (r.size() >= 5 && EqualsIgnoreCase(r.substr(0, 5), "smtp:")) r = Trimmed(r.substr(5));
    // The repeat check runs after the prefix is stripped, so "SMTP:a@b" and "a@b" count as one
    // recipient.
    if (r.empty() || HasControlCharacter(r) || Contains(out, r)) continue;
    out.emplace_back(r);
  }
  return out;
}

std::string FileNameOf(std::string_view path) {
  // Either separator counts; a path with none is returned whole, and one ending in a separator
  // gives an empty name.
  const auto slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace ocelot::mailer
