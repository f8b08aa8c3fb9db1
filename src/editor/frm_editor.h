// TfrmEditor: the image editor "Ocelot Editor". A modal window in which one image at a
// time is selected, copied, cut, cropped, printed and saved, with five steps of undo and
// a zoom from 10 % to 500 %. Edits reach the session only through files: Save rewrites the
// image's file, Save As and Save to catalog point the session entry at the new file.
//
// Its files: frm_editor_win32.cpp (the window, its controls and its life, the clipboard
// chain), frm_editor_commands_win32.cpp (the menus, the toolbar and the editing
// commands), frm_editor_clipboard_win32.cpp (the clipboard's pictures and the print
// view), frm_editor_files_win32.cpp (Open, Save, Save As, Save to catalog and the
// writers), frm_editor_office_win32.cpp (pasting into MS Word and PowerPoint).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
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
  // ---- The window (frm_editor_win32.cpp) ----
  bool CreateEditor(HWND owner);
  void FormCreate();      // controls, start states, zoom entry 4, joins the clipboard chain
  void FormActivate();    // status line, "Save to catalog" enabled unless in a catalog
  void FormDestroy();     // leaves the clipboard chain
  void LayoutControls();
  bool FormCloseQuery();  // the save question of any close; false keeps the window
  void SetEditCaption(const std::string& path);  // "Ocelot Editor" or "Ocelot Editor - <path>"
  void ShowSizeStatus();                         // "<width> x <height> Pixels" ("" when empty)
  void SetStatusText(const std::string& text);
  void ShowProgress(int percent);                // 100 or more hides the bar
  void ClipboardChanged();                       // enables Paste as New Image
  void UpdateCommandStates();                    // menus and toolbar from the table
  void CreateToolbar();
  void CreateZoomList();
  void RunCommand(int id);                       // a menu item or button; errors shown here
  LRESULT OnToolbarDropDown(const NMTOOLBARA& button);
  static const char* ButtonHint(int command);    // the toolbar's tooltips
  void OnClipboardChainChange(HWND leaving, HWND next);
  void CloseRequested();                         // the close box, Alt+F4, "E&xit"

  // ---- The menus, the toolbar and the editing commands (frm_editor_commands_win32.cpp) ----
  void AddCommands();
  void EditMenuOpening();  // "C&ut" and "Cr&op" follow SelectionActive
  void PushUndoSnapshot();
  void CompleteChange();
  void Undo1Click();
  void Select1Click();
  void QuickSelect(const EditRect& displayed, const imaging::Image& area);
  void ImageClicked();
  void ConvertSelectionRect();
  void Copy1Click();
  void Cut1Click();
  void Crop1Click();
  void PasteAsNewImage1Click();
  void ClearClipboard1Click();
  void cboZoomChange();
  void ImageInfo1Click();
  void Print1Click();
  void Help1Click();
  void Exit1Click();
  void SelectTimerTimer();  // back to pan mode
  // Copy's and Crop's fallback: the selected rectangle of the image, when the clipboard
  // does not hold the displayed area already; false when it could not be put there.
  bool PutSelectionOnClipboard();

  // ---- The clipboard and the print view (frm_editor_clipboard_win32.cpp) ----
  // A bitmap or a metafile is on the clipboard.
  static bool ClipboardHoldsPicture();
  // The clipboard's picture as an image (a metafile drawn on white); nothing when there
  // is none or it cannot be read.
  std::optional<imaging::Image> ClipboardPicture() const;
  // The image replaces the clipboard's content, or the clipboard is emptied; a clipboard
  // another program keeps open is waited for a moment, then reported (throws Error).
  void PutOnClipboard(const imaging::Image& image) const;
  void ClearTheClipboard() const;
  class PrintView;

  // ---- The rows of the "&Color", "&Image" and "Special &Effects" menus and of batch
  // conversion, each in a file of its own ----
  void AddColourAndEffectCommands();  // frm_editor_adjust_win32.cpp
  void AddTransformCommands();        // frm_editor_transforms_win32.cpp
  void AddBatchCommands();            // frm_editor_batch_win32.cpp
  void AddOfficeCommands();           // frm_editor_office_win32.cpp

  // ---- frm_editor_transforms_win32.cpp: flips, mirrors, rotation, resize and wave ----
  void FlipHorizontal1Click();
  void FlipVertical1Click();
  void MirrorRight1Click();
  void MirrorDown1Click();
  void Rotate1Click();
  void Resize1Click();
  void Wave1Click();
  // The editor image becomes the transformed one; on displays of 256 colours or fewer it
  // passes through the clipboard, which keeps it.
  void ReplaceTransformedImage(imaging::Image image);
  // ---- frm_editor_batch_win32.cpp ----
  void BatchConvert1Click();  // the batch conversion dialog over the editor
  // ---- frm_editor_adjust_win32.cpp: the colour commands, the adjustment dialog's
  // commands and the special effects ----
  // An immediate change: a snapshot, the operation's result, the change counted.
  void ChangeWholeImage(imaging::Image (*operation)(const imaging::Image&));
  // "Keep" of the adjustment dialog: a snapshot, the kept preview, the change counted.
  void KeepAdjustedImage(imaging::Image kept);
  void Blur1Click();

  // ---- frm_editor_office_win32.cpp: "Paste &in" MS Word and PowerPoint ----
  enum class OfficeTarget { Word, PowerPoint };
  void PasteInOffice(OfficeTarget target);
  // The active selection (which the clipboard holds already) or the whole image on the
  // clipboard; false when there is nothing to paste.
  bool PutPasteSourceOnClipboard();

  // ---- The files (frm_editor_files_win32.cpp) ----
  void Open1Click();
  // Save and Save As; false when the user cancelled or a refusal ended it. A failed write
  // throws Error: the old file, the session list and Modified stay as they were, and the
  // window procedure reports it (a close then keeps the window).
  bool Save1Click();
  bool SaveAs1Click();
  void SaveToCatalog1Click();
  // Writes the editor image to the path by its extension (GIF settings, the JPEG dialog
  // and "jpeg.cfg", or the colour reduction); throws Error, leaving an old file intact.
  void SaveInFormat(const std::string& path);
  // Save's own write: the writer of the extension (GIF as every GIF save, JPEG at quality
  // 80, baseline), without the dialogs; throws Error, leaving an old file intact.
  void SaveInPlace(const std::string& path);
  // The save dialog until it gives a path no catalog holds; nothing on Cancel.
  std::optional<std::string> AskSaveAsPath();
  // The editor image becomes what was written to its file.
  void TakeWrittenImage(imaging::Image written);

  session::Session& session_;
  EditorOpening opening_;
  EditorResult result_;
  EditorHistory history_;
  ZoomView view_;
  commands::CommandTable commands_;

  // The editor state.
  std::string EditFileName;
  EditorOrigin origin_;  // FromSession, SessionIndex, FromMainWindow, InCatalog
  bool CatalogSaveMode = false;
  bool SelectionActive = false;
  EditRect SelectionRect;
  bool ExitConfirmed = false;
  std::string target_catalog_;  // the catalog of a running Save to catalog
  int save_dialog_type_ = 1;     // the save dialog's file type (1-7), kept between uses

  // Controls (children, destroyed with the window).
  HWND toolbar_ = nullptr;
  HWND cboZoom = nullptr;
  HWND StatusPanel = nullptr;
  HWND ProgressBar = nullptr;
  UINT_PTR SelectTimer = 0;
  HIMAGELIST glyphs_ = nullptr;
  HWND next_clipboard_viewer_ = nullptr;
  bool in_clipboard_chain_ = false;
  bool clipboard_has_picture_ = false;
  bool closing_ = false;  // the close question was answered: the window goes
  bool done_ = false;     // the modal loop ends
  HWND owner_ = nullptr;
};

}  // namespace ocelot::editor
