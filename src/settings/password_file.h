// The tray password: "iconpw.dat" in the working folder (one plain-text line, the password
// in lower case; its presence means a password is set) and the checks of the two password
// dialogs as pure functions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ocelot::settings {

inline constexpr char kPasswordFileName[] = "iconpw.dat";
// A password file holding this word lets any old password replace it.
inline constexpr char kPlaceholderPassword[] = "quillpen";
inline constexpr std::size_t kMaxPasswordLength = 20;

std::string PasswordPath(const std::string& working_folder);
bool PasswordFileExists(const std::string& working_folder);
// The first line of "iconpw.dat" as it stands in the file; nothing when there is no file.
// Throws Error when the file is there but cannot be read.
std::optional<std::string> ReadStoredPassword(const std::string& working_folder);
// Rewrites "iconpw.dat" with the password, lower-cased, as its only line.
void WriteStoredPassword(const std::string& working_folder, const std::string& password);

// Only A to Z are folded: other bytes of the code page stay as typed.
std::string FoldPassword(std::string_view password);
bool PasswordsMatch(std::string_view stored, std::string_view typed);

// "&Save" of "Password Protection", in the order the checks are made.
enum class PasswordChange {
  Accepted,
  WrongOldPassword,    // the old password is not the stored one (nor is the placeholder stored)
  NewPasswordsDiffer,  // new and confirm differ
  NewPasswordBlank,
};
// `stored` is "" when there is no password file (the old edit is then empty too).
PasswordChange CheckPasswordChange(std::string_view stored, std::string_view old_password,
                                   std::string_view new_password, std::string_view confirm);

// "Ok" of the password prompt.
enum class PasswordEntry {
  Accepted,
  FileMissing,
  Blank,  // nothing typed at all
  Incorrect,
};
PasswordEntry CheckPasswordEntry(const std::optional<std::string>& stored, std::string_view typed);

}  // namespace ocelot::settings
