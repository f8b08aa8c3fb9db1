// Sending the selected images by mail: through our mailer ("Mail Recipient") or a
// shortcut of the user's Send To folder.
#include "output/mail_commands_win32.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "commands/command_ids.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "output/mail_menu.h"
#include "output/mail_send.h"
#include "output/send_to.h"
#include "settings/working_folder.h"
#include "win/system_info.h"
#include "win/wait.h"
#include "win/wait_cursor.h"

namespace ocelot::output {

namespace {
void WriteText(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
}  // namespace

std::size_t MailCommands::MenuItemCount() { return std::min(MailMenuList().size(), kMaxMailMenuItems); }

void MailCommands::AddTo(commands::CommandTable& table) {
  for (std::size_t i = 0; i < kMaxMailMenuItems; ++i)
    table.Add(IDM_MAILFIRST + static_cast<int>(i), [this, i] { SendImagesByMail(i); },
              [i] { return i < MenuItemCount(); });
  table.Add(IDM_EMAIL, [this] { tbEmailClick(); });
}

void MailCommands::tbEmailClick() {
  if (c_.session.Empty()) return;
  if (!c_.RequireSelection()) return;
  const std::string defmail = JoinPath(settings::WorkingFolder(), kDefMailFileName);
  if (!FileExists(defmail)) {
    c_.window.Message(kEmailSetupHint, "Setup", MB_OK | MB_ICONINFORMATION);
    return;
  }
  std::optional<std::size_t> index;
  try {
    const auto bytes = ReadFileBytes(defmail, 64);
    index = ParseDefMail(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const ocelot::Error&) {
    // An unreadable file names no entry.
  }
  // An index that names no item (the Send To folder shrank) sends nothing.
  if (index && *index < MenuItemCount()) SendImagesByMail(*index);
}

void MailCommands::SendImagesByMail(std::size_t index) {
  if (c_.session.Empty()) return;
  if (!c_.RequireSelection()) return;
  if (index >= MenuItemCount()) return;
  std::vector<std::size_t> selected = c_.selection.Selected();
  std::sort(selected.begin(), selected.end());
  selected.erase(std::remove_if(selected.begin(), selected.end(), [this](std::size_t i) { return i >= c_.session.Size(); }),
                 selected.end());
  if (selected.empty()) return;

  ArgumentText arguments;
  if (index != kMailRecipientIndex) {
    std::vector<std::string> short_paths;
    for (const std::size_t i : selected) short_paths.push_back(win::ShortPathOf(c_.session.At(i).path));
    arguments = BuildArgumentText(short_paths);
    if (!arguments.Complete()) {
      // A cut list would send some images and silently leave out the others.
      c_.window.Message(ArgumentTextTooLongMessage(arguments.fitting, arguments.total), "Error",
                        MB_OK | MB_ICONWARNING);
      return;
    }
  }
  try {
    WriteText(JoinPath(settings::WorkingFolder(), kDefMailFileName), DefMailText(index));
  } catch (const ocelot::Error&) {
    // The remembered choice is a convenience; the mail goes all the same.
  }
  if (index == kMailRecipientIndex)
    SendThroughMailer(selected);
  else
    StartShortcut(MailMenuList()[index], arguments.text);
}

void MailCommands::SendThroughMailer(const std::vector<std::size_t>& selected) {
  std::vector<std::string> paths;
  for (const std::size_t i : selected) paths.push_back(c_.session.At(i).path);
  const std::string attach = JoinPath(settings::WorkingFolder(), kAttachFileName);
  RemoveFile(attach);
  try {
    WriteText(attach, AttachListText(paths));
  } catch (const ocelot::Error& e) {
    c_.window.Error(e.what());
    return;
  }
  win::WaitCursor wait;
  const std::string mailer = JoinPath(win::ProgramFolder(), kMailerFileName);
  if (FileExists(mailer)) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi{};
    std::string command_line = "\"" + mailer + "\"";
    if (CreateProcessA(mailer.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    } else {
      c_.window.Message("ZEvavod.exe could not be started (error " + std::to_string(GetLastError()) + ").", "Error",
                        MB_OK | MB_ICONERROR);
    }
  } else {
    c_.window.Message(kMailerMissingMessage, "Error", MB_OK | MB_ICONERROR);
  }
  win::PumpMessages();
}

void MailCommands::StartShortcut(const std::string& shortcut, const std::string& arguments) {
  // Only a shortcut file of the Send To folder is ever started, whatever the list holds.
  if (!IsSendToShortcutPath(shortcut, SendToFolder())) return;
  const DWORD attributes = GetFileAttributesA(shortcut.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // Failures of the shell to start it are not reported.
  ShellExecuteA(c_.window.Owner(), nullptr, shortcut.c_str(), arguments.empty() ? nullptr : arguments.c_str(), nullptr,
                SW_SHOWNORMAL);
}

}  // namespace ocelot::output
