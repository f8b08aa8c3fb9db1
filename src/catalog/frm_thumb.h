// TfrmThumb: the thumbnails viewer "Thumbnails Viewer". A maximized window with a black
// background that shows the first 255 session images as a grid of cells (drawn items:
// each a framed picture with the file name under it), lets the user select some of them
// with the mouse, and runs the session commands on that selection. Modal over the main
// window; the session's viewer-open flag is set by the command that opens it.
//
// The viewer offers the commands of the main window by building the same command objects
// over the session, its own selection (CellSelection) and itself as the window that owns
// their dialogs and messages. Its files: frm_thumb_win32.cpp (the window and its life),
// frm_thumb_cells_win32.cpp (building, loading, painting and clicking the cells),
// frm_thumb_commands_win32.cpp (the menus and the commands over the selection),
// frm_thumb_editor_win32.cpp (its "Image &Editor" and what follows the editor).
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "catalog/thumb_editor_notices.h"
#include "catalog/thumb_files.h"
#include "catalog/thumb_layout.h"
#include "catalog/thumb_selection.h"
#include "commands/command_table.h"
#include "output/mail_commands_win32.h"
#include "output/print_commands_win32.h"
#include "output/save_commands_win32.h"
#include "output/web_image_commands_win32.h"
#include "session/selection.h"
#include "session/session.h"
#include "shell/shell_commands_win32.h"
#include "win/gdi.h"
#include "win/scoped.h"
#include "win/window.h"
#include "win/window_services.h"

namespace ocelot::catalog {

inline constexpr char kThumbWindowClass[] = "TfrmThumb";

class TfrmThumb : public win::Window,
                  public win::WindowServices,
                  private session::SessionObserver,
                  private output::SaveAsViewer {
 public:
  // main_list: the main window's list, whose selection a press on a thumbnail sets.
  TfrmThumb(session::Session& session, session::Selection& main_list, ThumbOpening opening);
  ~TfrmThumb() override;

  // Shows the viewer over the owner, which stays disabled until the viewer closes.
  void ShowModal(HWND owner);

  // WindowServices: every message of the viewer is owned by it.
  HWND Owner() const override { return hwnd(); }
  int Message(const std::string& text, const std::string& caption, UINT flags) const override;
  void Error(const std::string& text) const override;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // The viewer's selection as the commands see it: session indexes in list order.
  class CellSelection : public session::Selection {
   public:
    explicit CellSelection(TfrmThumb& viewer) : viewer_(viewer) {}
    std::vector<std::size_t> Selected() const override;
    int Focused() const override;
    void SelectOnly(std::size_t index) override;
    void SelectExactly(const std::vector<std::size_t>& indexes) override;
    void SelectAll() override;
    void Deselect(std::size_t index) override;

   private:
    TfrmThumb& viewer_;
  };

  // One cell: where it is, its label, and its picture once loaded (a packed DIB).
  struct Cell {
    ThumbRect rect;
    std::string label;
    std::vector<std::uint8_t> dib;
    int picture_x = 0, picture_y = 0, picture_width = 0, picture_height = 0;
  };

  // ---- The window (frm_thumb_win32.cpp) ----
  bool CreateViewer(HWND owner);
  void FormCreate();
  void LayoutControls();
  void FormClose();
  void SetStatusPath(const std::string& text);
  void SetProgress(std::size_t position, std::size_t maximum);
  void OnTimer(UINT_PTR id);

  // ---- The cells (frm_thumb_cells_win32.cpp) ----
  static LRESULT CALLBACK CellsProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT CellsMessage(UINT msg, WPARAM wp, LPARAM lp);
  void BuildCells();
  void ClearCells();
  void LoadThumbnails();
  void LoadOnce();
  void PaintCells(HDC dc, const RECT& area);
  void UpdateScrollRange();
  void ScrollTo(int y);
  void InvalidateCell(std::size_t index);
  // The cell (1..n) under a point of the cells window; 0 for none.
  int CellAt(POINT client) const;
  void OnButtonDown(MouseButton button, POINT client);
  void OnButtonUp(MouseButton button, POINT client, WPARAM keys);
  void OnCellsContextMenu(POINT screen);
  int LabelHeight() const;
  // The cell's picture and label made again from its file (an edited image).
  void ReloadCell(std::size_t index);

  // ---- The menus and the commands (frm_thumb_commands_win32.cpp) ----
  void AddCommands();
  void BuildMailMenus();
  bool RequireSelection();
  bool RequireOneSelected();
  std::vector<std::size_t> EntriesInSelectionOrder() const;
  std::vector<std::size_t> EntriesInListOrder() const;
  void SelectInMainList();
  void SaveAs1Click();
  void QuickSave1Click();
  void PrintClick(output::PrintCommands::Layout layout);
  void Delete1Click();
  void Copy1Click();
  // Copy's work: the one selected image on the clipboard; false (told) when it is not.
  bool CopySelectedImage();
  // "MS &Word" and "&PowerPoint": the copied image pasted there.
  void MSWord1Click();
  void PowerPoint1Click();
  void SelectAll1Click();
  void Exit1Click();
  void ChangeView(ThumbChoice choice);
  void MarkCatalogImages();
  void RebuildNow();
  void RebuildAfterASecond();

  // ---- The editor (frm_thumb_editor_win32.cpp) ----
  void ImageEditor1Click();
  void AfterEditor(bool saved_into_catalog, bool in_catalog, const EditorNoticeLog& log);

  // SessionObserver: labels follow renames; a removed entry leaves the grid at once.
  void EntryRemoved(std::size_t index) override;
  void EntryRenamed(std::size_t index) override;
  // SaveAsViewer
  void EntryDropped(std::size_t) override { ++save_as_dropped_; }
  void ListGrown() override { save_as_grown_ = true; }

  session::Session& session_;
  session::Selection& main_list_;
  CellSelection selection_view_;
  ThumbSize size_;
  int quality_;

  commands::CommandTable commands_;  // the rows of the viewer's menus
  commands::CommandTable borrowed_;  // the main window's command objects, over the viewer
  output::SaveCommands save_commands_;
  output::PrintCommands print_commands_;
  output::WebImageCommands web_image_commands_;
  output::MailCommands mail_commands_;
  shell::ShellCommands shell_commands_;

  ThumbSelection selection_;
  std::vector<Cell> cells_;
  std::optional<ThumbChoice> pending_choice_;  // a View change waiting for its second
  EditorNoticeLog* editor_log_ = nullptr;  // while the editor opened here is running
  std::size_t save_as_dropped_ = 0;
  bool save_as_grown_ = false;

  bool loading_ = false;
  bool reload_ = false;  // the cells changed while loading: start again
  bool closing_ = false;
  bool done_ = false;  // the modal loop ends
  int scroll_y_ = 0;
  int content_height_ = 0;
  int pressed_cell_ = 0;

  HWND owner_ = nullptr;   // not owned: the main window
  HWND cells_wnd_ = nullptr;  // child windows, destroyed with the viewer
  HWND status_ = nullptr;
  HWND progress_ = nullptr;
  win::ScopedMenu popup_menu_;
};

}  // namespace ocelot::catalog
