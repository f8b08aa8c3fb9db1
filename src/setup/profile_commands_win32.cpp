// The profile commands over the profile archives and the main window.
#include "setup/profile_commands_win32.h"

#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "commands/command_ids.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "output/print_commands_win32.h"
#include "settings/profile_archive.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"

namespace ocelot::setup {

namespace {
// Display text and pattern pairs separated by NULs; the explicit final \0 plus the literal's own
// terminator make the double NUL that ends the list.
constexpr char kProfileFilter[] = "OCL Profile (*.zip)\0*.zip\0";
constexpr char kProfileExtension[] = "zip";
constexpr char kCaptionBeforeProfile[] = "Ocelot Summit [";
constexpr char kExtractFailed[] = "Error in Extract; Fatal DLL Exception in mainunit";
}  // namespace

void ProfileCommands::AddTo(commands::CommandTable& table) {
  table.Add(IDM_PROFILEOPEN, [this] { profileOpenClick(); });
  table.Add(IDM_PROFILESAVE, [this] { profileSaveClick(); });
}

std::optional<std::string> ProfileCommands::ShowProfileDialog(bool open) {
  // The dialogs start in "Profiles"; the folder is not created for them.
  const std::string start = JoinPath(settings::WorkingFolder(), settings::kProfilesFolderName);
  // Zero-filled so the dialog opens with an empty file name; nMaxFile below gives it the buffer's
  // size.
  std::vector<char> file(MAX_PATH * 4, '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = host_.Owner();
  ofn.lpstrFilter = kProfileFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = start.c_str();
  // A name typed without an extension gets ".zip".
  ofn.lpstrDefExt = kProfileExtension;
  // OFN_NOCHANGEDIR leaves the process's current folder as it was after the dialog closes.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
  // Only opening requires an existing file and path; saving asks nothing about an existing
  // archive, which SaveProfileArchive deletes.
  if (open) ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  const BOOL chosen = open ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
  if (!chosen) return std::nullopt;
  return std::string(file.data());
}

void ProfileCommands::profileSaveClick() {
  const auto archive = ShowProfileDialog(false);
  if (!archive) return;
  try {
    settings::SaveProfileArchive(*archive, settings::CollectProfileFiles(settings::WorkingFolder()));
  } catch (const Error& e) {
    c_.window.Error(e.Detail());
  }
}

void ProfileCommands::profileOpenClick() {
  const auto archive = ShowProfileDialog(true);
  if (!archive) return;
  const std::string& folder = settings::WorkingFolder();
  settings::EnsureSettings(folder);
  // The caption, ApplySettings and printer steps below run whether or not the extract succeeded.
  if (!settings::ExtractProfileArchive(*archive, folder)) c_.window.Message(kExtractFailed, "Error", MB_OK | MB_ICONERROR);
  // "…\Profiles\Office.zip" gives the caption "Ocelot Summit [Office]".
  const std::string caption = kCaptionBeforeProfile + settings::ProfileName(*archive) + "]";
  SetWindowTextA(host_.Owner(), caption.c_str());
  host_.ApplySettings();
  // The printer setup is loaded only when "PrinterSetup.cfg" exists in the working folder, whether
  // it came from this archive or was already there.
  if (FileExists(JoinPath(folder, settings::kPrinterSetupSettingsFileName))) output::PrintCommands::LoadPrinterSetup();
}

}  // namespace ocelot::setup
