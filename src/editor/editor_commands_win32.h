// Opening the editor for a session image: the main window's "Image &Editor" (also its
// toolbar "Editor" button) and the thumbnails viewer's. Either hands the image to the
// external editor of "editor.dat" when the settings ask for one, or shows TfrmEditor
// modally and brings the session up to date when it closes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "commands/command_context.h"
#include "commands/command_table.h"
#include "editor/editor_session.h"

namespace ocelot::editor {

class EditorCommands {
 public:
  // reset_view_zoom: the main window puts its own view back to "View 100%" first, so the
  // editor starts from the image as it is in its file.
  EditorCommands(commands::CommandContext context, std::function<void()> reset_view_zoom)
      : c_(context), reset_view_zoom_(std::move(reset_view_zoom)) {}
  void AddTo(commands::CommandTable& table);

  void ImageEditor1Click();

 private:
  commands::CommandContext c_;
  std::function<void()> reset_view_zoom_;
};

// The thumbnails viewer's opening of its one selected image (a session index). It starts
// the external editor in the viewer's way, or shows the editor with the viewer's notices.
// Returns whether the internal editor ran (the viewer then acts on its notices).
struct ViewerEditorRun {
  bool editor_ran = false;
  bool saved_into_catalog = false;
  bool in_catalog = false;  // the image's file was held by a catalog when the editor opened
};
// The viewer's check first: exactly one selected image, else "Please select an image name."
// or "Please select one image name only." over the viewer.
bool RequireOneViewerImage(const win::WindowServices& viewer_window, std::size_t selected_count);
ViewerEditorRun OpenEditorFromViewer(session::Session& session, win::WindowServices& viewer_window,
                                     std::size_t index, ViewerNotices& notices);

}  // namespace ocelot::editor
