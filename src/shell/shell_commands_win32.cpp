// Delete, Select All, the help file and the exit question.
#include "shell/shell_commands_win32.h"

#include <windows.h>

#include "catalog/catalog_files.h"
#include "commands/command_ids.h"
#include "common/file_io.h"
#include "common/text.h"
#include "output/note_file.h"
#include "settings/session_files.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"
#include "win/help_file.h"
#include "win/wait.h"

namespace ocelot::shell {

namespace {
constexpr char kApplicationTitle[] = "Ocelot";
}

void ShellCommands::AddTo(commands::CommandTable& table) {
  table.Add(IDM_DELETE, [this] { Delete1Click(); });
  table.Add(IDM_SELECTALL, [this] { SelectAll1Click(); });
  table.Add(IDM_CONTENTS, [this] { Contents1Click(); });
}

void ShellCommands::Delete1Click() {
  session::Session& s = c_.session;
  if (s.Empty()) return;
  if (!c_.RequireSelection()) return;
  if (c_.window.Message("Are you sure you want to delete the image(s)?", "Confirmation", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  const std::string catalogs = catalog::CatalogsFolderOf(settings::WorkingFolder());
  // The selection is read again on each pass, after every removal, instead of iterating one saved
  // list; the loop ends only once the selection is empty.
  for (;;) {
    const auto selected = c_.selection.Selected();
    if (selected.empty()) break;
    const std::size_t i = selected.front();
    const std::string path = s.At(i).path;
    const std::string note = output::NotePathFor(path);
    // A note file beside the image is removed only when it exists.
    if (FileExists(note)) RemoveFile(note);
    const std::string catalog_file = catalog::FindCatalogOf(catalogs, path);
    // An empty name means no catalog lists the image, so no record is removed.
    if (!catalog_file.empty()) catalog::RemoveCatalogRecord(catalogs, path, catalog_file);
    RemoveFile(path);  // a file that cannot be deleted still leaves the list
    s.RemoveAt(i);
    // Messages are pumped between files so the window keeps repainting during a long delete.
    win::PumpMessages();
  }
  // With images left, the first is selected and shown through show_clicked_ when it is set; with
  // none, the current image and status text are cleared.
  if (s.Empty()) {
    s.ClearCurrent();
    s.SetStatusText("");
  } else {
    c_.selection.SelectOnly(0);
    if (show_clicked_) show_clicked_();
  }
}

void ShellCommands::SelectAll1Click() { c_.selection.SelectAll(); }

void ShellCommands::Contents1Click() { win::OpenHelpFile(c_.window.Owner()); }

// True when exit may go on. The question is asked only when the option is on, session files exist
// and some session path contains the working folder; No cancels the exit, and Yes deletes only
// when delete_on_yes.
bool ShellCommands::ConfirmExit(bool delete_on_yes) {
  const std::string& folder = settings::WorkingFolder();
  settings::EnsureSettings(folder);
  if (!settings::ReadTypedSettings(folder).confirm_unsaved_on_exit || !settings::HasSessionFiles(folder) || !c_.session.AnyPathContains(folder))
    return true;
  if (c_.window.Message("Do you want to DELETE unsaved images?", kApplicationTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  if (delete_on_yes) {
    settings::DeleteSessionFiles(folder);
    win::PumpMessages();
  }
  return true;
}

}  // namespace ocelot::shell
