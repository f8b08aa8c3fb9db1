// The tray password file and the password checks.
#include "settings/password_file.h"

#include <cstdint>
#include <vector>

#include "common/file_io.h"
#include "common/text.h"
#include "settings/blank_text.h"

namespace ocelot::settings {
namespace {
// The name the new password file is written under before it takes the place of iconpw.dat.
constexpr char kTempName[] = "iconpw.tmp";
// A password is at most 20 characters; the rest of an odd file is never needed.
constexpr std::size_t kMaxReadBytes = 4096;
}  // namespace

std::string PasswordPath(const std::string& working_folder) { return JoinPath(working_folder, kPasswordFileName); }

bool PasswordFileExists(const std::string& working_folder) { return FileExists(PasswordPath(working_folder)); }

std::optional<std::string> ReadStoredPassword(const std::string& working_folder) {
  const std::string path = PasswordPath(working_folder);
  // No file means no password is set. This differs from an empty first line, which gives "".
  if (!FileExists(path)) return std::nullopt;
  // At most kMaxReadBytes are read. Only the first line is returned, unfolded, so a mixed-case
  // file still matches through PasswordsMatch.
  const auto bytes = ReadFileBytes(path, kMaxReadBytes);
  const auto lines = SplitLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return lines.empty() ? std::string() : lines.front();
}

void WriteStoredPassword(const std::string& working_folder, const std::string& password) {
  // Written beside and renamed: a torn file would lock the tray with a password no one knows.
  const std::string text = JoinLines({FoldPassword(password)});
  ReplaceFileContents(PasswordPath(working_folder), JoinPath(working_folder, kTempName),
                      std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string FoldPassword(std::string_view password) { return ToLower(password); }

bool PasswordsMatch(std::string_view stored, std::string_view typed) {
  // Both sides are folded, so "Secret" typed matches "secret" stored.
  return FoldPassword(stored) == FoldPassword(typed);
}

PasswordChange CheckPasswordChange(std::string_view stored, std::string_view old_password,
                                   std::string_view new_password, std::string_view confirm) {
  // When the placeholder is stored, any old text passes. With no file, stored is "" and the
  // disabled old edit is empty, so "" matches "" and the check passes.
  if (!PasswordsMatch(stored, old_password) && stored != kPlaceholderPassword) return PasswordChange::WrongOldPassword;
  if (!PasswordsMatch(new_password, confirm)) return PasswordChange::NewPasswordsDiffer;
  // Blankness is tested after the match, so a blank new password with a different confirm is
  // reported as a mismatch first.
  if (IsBlank(new_password)) return PasswordChange::NewPasswordBlank;
  return PasswordChange::Accepted;
}

PasswordEntry CheckPasswordEntry(const std::optional<std::string>& stored, std::string_view typed) {
  if (!stored) return PasswordEntry::FileMissing;
  // Only an empty string counts as Blank here. Any other text, blanks included, is compared like a
  // password.
  if (typed.empty()) return PasswordEntry::Blank;
  return PasswordsMatch(*stored, typed) ? PasswordEntry::Accepted : PasswordEntry::Incorrect;
}

}  // namespace ocelot::settings
