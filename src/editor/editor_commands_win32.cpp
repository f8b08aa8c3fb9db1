// Opening the editor for a session image, from the main window and from the thumbnails
// viewer, or handing the image to the external editor of "editor.dat".
#include "editor/editor_commands_win32.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "catalog/catalog_files.h"
#include "catalog/catalog_session.h"
#include "commands/command_ids.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "editor/editor_save_rules.h"
#include "editor/frm_editor.h"
#include "output/show_image.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"

namespace ocelot::editor {

namespace {

constexpr char kSelectImageNameMessage[] = "Please select an image name";
constexpr char kSelectOneImageNameMessage[] = "Please select one image name only";
// The thumbnails viewer says them as sentences.
constexpr char kViewerSelectImageNameMessage[] = "Please select an image name.";
constexpr char kViewerSelectOneImageNameMessage[] = "Please select one image name only.";
// "editor.dat" names a program, not a large file.
constexpr std::size_t kEditorDatLimit = 64 * 1024;

std::string CatalogsFolder() { return catalog::CatalogsFolderOf(settings::WorkingFolder()); }

// Read at the moment of use: the Configuration dialog may have changed it meanwhile.
bool UseExternalEditor() {
  try {
    return settings::ReadTypedSettings(settings::WorkingFolder()).use_external_editor;
  } catch (const ocelot::Error&) {
    return false;  // no settings file: the defaults, which use the editor window
  }
}

// The shell's "open" of a program, without the shell's own error box: a failure is ours
// to report (or to retry).
bool ShellOpen(HWND owner, const std::string& program, const std::string& parameters) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpVerb = "open";
  info.lpFile = program.c_str();
  info.lpParameters = parameters.c_str();
  info.lpDirectory = "";
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteExA(&info) != FALSE;
}

// Hands the image to the program named by the first line of "editor.dat" in the working
// folder; without that file nothing happens.
void RunExternalEditor(const win::WindowServices& window, const std::string& image_path, EditorCaller caller) {
  const std::string dat = JoinPath(settings::WorkingFolder(), kExternalEditorFileName);
  if (!FileExists(dat)) return;
  std::string text;
  try {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(dat, kEditorDatLimit);
    text.assign(bytes.begin(), bytes.end());
  } catch (const ocelot::Error& e) {
    window.Error(e.what());
    return;
  }
  const std::optional<ExternalEditorLaunch> launch = ExternalEditorLaunchFor(text, image_path, caller);
  if (!launch) return;
  if (ShellOpen(window.Owner(), launch->program, launch->parameters)) return;
  const std::string program_path = SplitLines(text).front();
  // The viewer names the program by its file name alone, which the shell finds only on
  // the search path; its full path finds it wherever it is.
  if (caller == EditorCaller::ThumbnailsViewer && ShellOpen(window.Owner(), program_path, launch->parameters)) return;
  window.Message("The external editor \"" + program_path + "\" cannot be started.", "Error", MB_OK | MB_ICONERROR);
}

// The editor starts from the image as it is in its file, shown in the main window's view.
// False, after a message, when the file cannot be shown: an editor holding another image
// under this file's name would write that image over it.
bool ShowFileForEditor(session::Session& session, const win::WindowServices& window, const std::string& path) {
  switch (output::ShowImageFile(session, path)) {
    case output::ShowResult::Shown:
      return true;
    case output::ShowResult::Missing:
      window.Message(path + " is missing.", "Error", MB_OK | MB_ICONERROR);
      return false;
    case output::ShowResult::Unreadable:
      window.Message(session.StatusText(), "Error", MB_OK | MB_ICONERROR);
      return false;
  }
  return false;
}

// Shows the editor modally over the window for the session image at index.
EditorResult RunEditor(session::Session& session, const win::WindowServices& window, std::size_t index,
                       bool from_main_window, bool in_catalog, ViewerNotices* viewer) {
  EditorOpening opening;
  opening.image = session.Current();
  opening.edit_file_name = session.At(index).path;
  opening.origin.from_session = true;
  opening.origin.session_index = index;
  opening.origin.from_main_window = from_main_window;
  opening.origin.in_catalog = in_catalog;
  opening.viewer = viewer;
  TfrmEditor editor(session, std::move(opening));
  return editor.ShowModal(window.Owner());
}

}  // namespace

void EditorCommands::AddTo(commands::CommandTable& table) {
  table.Add(IDM_IMAGEEDITOR, [this] { ImageEditor1Click(); });
}

void EditorCommands::ImageEditor1Click() {
  session::Session& s = c_.session;
  if (s.Empty()) return;
  const std::vector<std::size_t> selected = c_.selection.Selected();
  if (selected.empty()) {
    c_.window.Message(kSelectImageNameMessage, "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  if (selected.size() > 1) {
    c_.window.Message(kSelectOneImageNameMessage, "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  const std::size_t index = selected.front();
  if (index >= s.Size()) return;
  if (reset_view_zoom_) reset_view_zoom_();
  const std::string path = s.At(index).path;
  if (UseExternalEditor()) {
    RunExternalEditor(c_.window, path, EditorCaller::MainWindow);
    return;
  }
  if (!ShowFileForEditor(s, c_.window, path)) return;
  const std::string catalogs = CatalogsFolder();
  const bool in_catalog = catalog::IsInAnyCatalog(catalogs, path);
  RunEditor(s, c_.window, index, true, in_catalog, nullptr);

  // Unsaved edits are dropped: the view shows the current line's file again.
  const int current = c_.selection.Focused();
  if (!s.Empty() && current >= 0 && static_cast<std::size_t>(current) < s.Size())
    output::ShowImageFile(s, s.At(static_cast<std::size_t>(current)).path);
  // Its files may have changed names.
  if (in_catalog && s.Catalog().open)
    catalog::ReopenOpenCatalog(s, catalogs, [this](const std::string& text) {
      c_.window.Message(text, "Warning", MB_OK | MB_ICONWARNING);
    });
  RedrawWindow(c_.window.Owner(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

bool RequireOneViewerImage(const win::WindowServices& viewer_window, std::size_t selected_count) {
  if (selected_count == 1) return true;
  viewer_window.Message(selected_count == 0 ? kViewerSelectImageNameMessage : kViewerSelectOneImageNameMessage,
                        "Error", MB_OK | MB_ICONWARNING);
  return false;
}

ViewerEditorRun OpenEditorFromViewer(session::Session& session, win::WindowServices& viewer_window,
                                     std::size_t index, ViewerNotices& notices) {
  ViewerEditorRun run;
  if (index >= session.Size()) return run;
  const std::string path = session.At(index).path;
  if (UseExternalEditor()) {
    output::ShowImageFile(session, path);
    RunExternalEditor(viewer_window, path, EditorCaller::ThumbnailsViewer);
    return run;
  }
  if (!ShowFileForEditor(session, viewer_window, path)) return run;
  run.in_catalog = catalog::IsInAnyCatalog(CatalogsFolder(), path);
  const EditorResult result = RunEditor(session, viewer_window, index, false, run.in_catalog, &notices);
  run.editor_ran = true;
  run.saved_into_catalog = result.saved_into_catalog;
  return run;
}

}  // namespace ocelot::editor
