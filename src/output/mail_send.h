// The rules of sending images by mail: the argument text handed to a Send To shortcut,
// "defmail.dat", "attach.dat", the messages, and which shortcut may be started.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ocelot::output {

inline constexpr char kDefMailFileName[] = "defmail.dat";
inline constexpr char kAttachFileName[] = "attach.dat";
inline constexpr char kMailerFileName[] = "zevavod.exe";
inline constexpr std::size_t kMailRecipientIndex = 0;
// The room of the argument text passed to a shortcut.
inline constexpr std::size_t kMaxArgumentText = 1023;

inline constexpr char kMailerMissingMessage[] = "ZEvavod.exe is missing.";
inline constexpr char kEmailSetupHint[] =
    "To configure this button to send mail, click\r\"E-mail\" on the menu bar and then select your\re-mail "
    "program.";

// The short paths joined by one blank each, and how many of them (from the first) fit
// into the argument text.
struct ArgumentText {
  std::string text;
  std::size_t fitting = 0;
  std::size_t total = 0;
  bool Complete() const { return fitting == total; }
};
ArgumentText BuildArgumentText(const std::vector<std::string>& short_paths);
// The refusal when not all of the selection fits: how many images do.
std::string ArgumentTextTooLongMessage(std::size_t fitting, std::size_t total);

// "defmail.dat": one line, the decimal index of the entry last used.
std::string DefMailText(std::size_t index);
// The index of its first line; nothing when that line is no plain decimal number.
std::optional<std::size_t> ParseDefMail(std::string_view text);

// "attach.dat": the full paths, one a line, CR LF.
std::string AttachListText(const std::vector<std::string>& paths);

// A mail entry that may be started: a ".lnk" file directly inside the Send To folder
// whose name is one the mail menus offer. Anything else (another folder, a relative or
// climbing path, another kind of file) is refused.
bool IsSendToShortcutPath(std::string_view path, std::string_view send_to_folder);

}  // namespace ocelot::output
