// TfrmEditor: the image editor "Ocelot Editor". A modal window in which one image at a
// time is selected, copied, cut, cropped, printed and saved, with five steps of undo and
// a zoom from 10 % to 500 %. Edits reach the session only through files: Save rewrites the
// image's file, Save As and Save to catalog point the session entry at the new file.
//
// Its files: frm_editor_win32.cpp (the window, its controls and its life, the clipboard
// chain), frm_editor_commands_win32.cpp (the menus, the toolbar and the editing
// commands), frm_editor_files_win32.cpp (Open, Save, Save As, Save to catalog and the
// writers).
#pragma once

#include <windows.h>

#include <string>

#include "commands/command_table.h"
#include "editor/editor_history.h"
#include "editor/editor_session.h"
#include "editor/zoom_levels.h"
#include "editor/zoom_view_win32.h"
#include "imaging/image.h"
#include "session/session.h"
#include "win/window.h"
#include "win/window_services.h"

namespace ocelot::editor {

inline constexpr char kEditorWindowClass[] = "TfrmEditor";

// What the opener hands over: the image (a copy of the one the caller shows), its file,
// where it came from, and the thumbnails viewer's ear when the viewer opened it.
struct EditorOpening {
  imaging::Image image;
  std::string edit_file_name;
  EditorOrigin origin;
  ViewerNotices* viewer = nullptr;  // not owned
};

// What the opener learns when the editor has closed.
struct EditorResult {
  bool saved_into_catalog = false;  // Save to catalog ran
};

class TfrmEditor : public win::Window, public win::WindowServices {
 public:
  TfrmEditor(session::Session& session, EditorOpening opening);
  ~TfrmEditor() override;

  // Shows the editor over the owner, which stays disabled until it closes.
  EditorResult ShowModal(HWND owner);

  // WindowServices: the editor owns its messages and dialogs.
  HWND Owner() const override { return hwnd(); }
  int Message(const std::string& text, const std::string& caption, UINT flags) const override;
  void Error(const std::string& text) const override;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // The implementation adds its members here (controls, state of the window, commands).
  session::Session& session_;
  EditorOpening opening_;
  EditorResult result_;
  EditorHistory history_;
  ZoomView view_;
  commands::CommandTable commands_;
};

}  // namespace ocelot::editor
