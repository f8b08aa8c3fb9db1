// TfrmThumb: its menus and the commands over the viewer's selection, built from the
// main window's command objects where the viewer does what the main window does.
#include <windows.h>

#include <algorithm>

#include "catalog/catalog_files.h"
#include "catalog/frm_thumb.h"
#include "commands/command_ids.h"
#include "common/error.h"
#include "imaging/codec.h"
#include "output/office_paste_win32.h"
#include "output/save_rules.h"
#include "output/send_to.h"
#include "settings/working_folder.h"
#include "win/dib.h"
#include "win/wait.h"
#include "win/wait_cursor.h"

namespace ocelot::catalog {

// ---- The selection as the commands see it ----

std::vector<std::size_t> TfrmThumb::CellSelection::Selected() const { return viewer_.EntriesInListOrder(); }

// Cell number n becomes session index n-1, so a cell number of 0 yields -1.
int TfrmThumb::CellSelection::Focused() const { return viewer_.selection_.LastClicked() - 1; }

void TfrmThumb::CellSelection::SelectOnly(std::size_t index) { SelectExactly({index}); }

// Indexes become cell numbers (index plus 1), and the whole grid is repainted to show the new
// frames.
void TfrmThumb::CellSelection::SelectExactly(const std::vector<std::size_t>& indexes) {
  std::vector<int> cells;
  for (const std::size_t i : indexes) cells.push_back(static_cast<int>(i) + 1);
  viewer_.selection_.Set(cells);
  if (viewer_.cells_wnd_) InvalidateRect(viewer_.cells_wnd_, nullptr, FALSE);
}

void TfrmThumb::CellSelection::SelectAll() {
  viewer_.selection_.SelectAll();
  if (viewer_.cells_wnd_) InvalidateRect(viewer_.cells_wnd_, nullptr, FALSE);
}

void TfrmThumb::CellSelection::Deselect(std::size_t index) {
  viewer_.selection_.Deselect(static_cast<int>(index) + 1);
  if (viewer_.cells_wnd_) InvalidateRect(viewer_.cells_wnd_, nullptr, FALSE);
}

// Cell numbers in the order selection_.Order() keeps become 0-based session indexes. Quick Save
// and Print take this order; the other commands use the cell order below.
std::vector<std::size_t> TfrmThumb::EntriesInSelectionOrder() const {
  std::vector<std::size_t> entries;
  for (const int cell : selection_.Order()) entries.push_back(static_cast<std::size_t>(cell) - 1);
  return entries;
}

std::vector<std::size_t> TfrmThumb::EntriesInListOrder() const {
  std::vector<std::size_t> entries;
  for (const int cell : selection_.InCellOrder()) entries.push_back(static_cast<std::size_t>(cell) - 1);
  return entries;
}

// ---- The menus ----

void TfrmThumb::AddCommands() {
  // The main window's command objects, working on the viewer's selection and owned by it.
  save_commands_.AddTo(borrowed_);
  web_image_commands_.AddTo(borrowed_);
  shell_commands_.AddTo(borrowed_);

  // These rows call the viewer's own methods, which copy the selection to the main list or add
  // what follows the command in the viewer.
  commands_.Add(IDM_SAVEAS, [this] { SaveAs1Click(); });
  commands_.Add(IDM_QUICKSAVE, [this] { QuickSave1Click(); });
  for (const auto& [id, layout] : output::PrintCommands::LayoutCommands())
    commands_.Add(id, [this, layout = layout] { PrintClick(layout); });
  commands_.Add(IDM_DELETE, [this] { Delete1Click(); });
  commands_.Add(IDM_EXIT, [this] { Exit1Click(); });
  commands_.Add(IDM_COPY, [this] { Copy1Click(); });
  commands_.Add(IDM_PASTEWORD, [this] { MSWord1Click(); });
  commands_.Add(IDM_PASTEPOWERPOINT, [this] { PowerPoint1Click(); });
  commands_.Add(IDM_SELECTALL, [this] { SelectAll1Click(); });
  commands_.Add(IDM_IMAGEEDITOR, [this] { ImageEditor1Click(); });
  // Go to URL runs the main window's command, and its enabled state is taken from that command
  // too.
  commands_.Add(IDM_GOTOURL, [this] { borrowed_.Run(IDM_GOTOURL); }, [this] { return borrowed_.Enabled(IDM_GOTOURL); });
  commands_.Add(IDM_CONTENTS, [this] { borrowed_.Run(IDM_CONTENTS); });
  // The mail items send the viewer's selection as the main window's do.
  mail_commands_.AddTo(commands_);
  const struct {
    int id;
    ThumbChoice choice;
  } views[] = {
      {IDM_THUMBLOWSMALL, {false, ThumbSize::Small}},  {IDM_THUMBLOWMEDIUM, {false, ThumbSize::Medium}},
      {IDM_THUMBLOWLARGE, {false, ThumbSize::Large}},  {IDM_THUMBHIGHSMALL, {true, ThumbSize::Small}},
      {IDM_THUMBHIGHMEDIUM, {true, ThumbSize::Medium}}, {IDM_THUMBHIGHLARGE, {true, ThumbSize::Large}},
  };
  // Each view row's last function is true when the current size and quality give that row's
  // choice.
  for (const auto& view : views)
    commands_.Add(view.id, [this, choice = view.choice] { ChangeView(choice); }, {},
                  [this, choice = view.choice] { return ChoiceOf(size_, quality_) == choice; });
}

// The bar's "E-&mail" menu and the popup's "&Send Mail To" are found by caption, emptied, and
// refilled greyed, with ids from IDM_MAILFIRST. Only the first kMaxMailMenuItems entries are used.
void TfrmThumb::BuildMailMenus() {
  // The same list as the main window's menus: built once per run.
  const std::vector<std::string>& entries = output::MailMenuList();
  HMENU bar = GetMenu(hwnd());
  HMENU targets[2] = {nullptr, nullptr};
  for (int i = 0, n = bar ? GetMenuItemCount(bar) : 0; i < n; ++i) {
    char text[64] = {};
    GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (std::string(text) == "E-&mail") targets[0] = GetSubMenu(bar, i);
  }
  HMENU popup = popup_menu_ ? GetSubMenu(popup_menu_.get(), 0) : nullptr;
  for (int i = 0, n = popup ? GetMenuItemCount(popup) : 0; i < n; ++i) {
    char text[64] = {};
    GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (std::string(text) == "&Send Mail To") targets[1] = GetSubMenu(popup, i);
  }
  for (HMENU menu : targets) {
    if (!menu) continue;
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
    for (std::size_t i = 0; i < entries.size() && i < output::kMaxMailMenuItems; ++i) {
      const std::string caption =
          i == 0 ? std::string(output::kMailRecipientCaption)
                 : output::MailMenuCaption(entries[i].substr(entries[i].find_last_of('\\') + 1));
      AppendMenuA(menu, MF_STRING | MF_GRAYED, IDM_MAILFIRST + i, caption.c_str());
    }
  }
}

// ---- The commands ----

bool TfrmThumb::RequireSelection() {
  if (!selection_.Empty()) return true;
  Message("Please select an image.", "Error", MB_OK | MB_ICONWARNING);
  return false;
}

bool TfrmThumb::RequireOneSelected() {
  // Zero selected also passes; callers ask RequireSelection first.
  if (selection_.Count() <= 1) return true;
  Message("Select only one image.", "Error", MB_OK | MB_ICONWARNING);
  return false;
}

// The borrowed commands work on the main list, so the viewer's selection is copied there before
// they run.
void TfrmThumb::SelectInMainList() { main_list_.SelectExactly(EntriesInListOrder()); }

// The counters are reset before the command; EntryDropped and ListGrown raise them while it runs.
// Dropped entries or a grown list need the grid rebuilt. Otherwise the status bar shows the last
// selected entry, taken before the command ran.
void TfrmThumb::SaveAs1Click() {
  if (!RequireSelection()) return;
  win::WaitCursor wait;
  const std::vector<std::size_t> selected = EntriesInListOrder();
  SelectInMainList();
  save_as_dropped_ = 0;
  save_as_grown_ = false;
  borrowed_.Run(IDM_SAVEAS);
  // The viewer was closed while the command ran, so nothing more is done to it.
  if (closing_) return;
  if (save_as_dropped_ > 0) {
    SetStatusPath("");
    RebuildNow();
  } else if (save_as_grown_) {
    RebuildNow();
  } else if (!selected.empty() && selected.back() < session_.Size()) {
    // The labels took the new names as the entries changed.
    SetStatusPath(session_.At(selected.back()).path);
  }
  MarkCatalogImages();
}

// Entries already marked skip the lookup. Any other entry whose file has a catalog in the catalogs
// folder is marked.
void TfrmThumb::MarkCatalogImages() {
  const std::string catalogs = CatalogsFolderOf(settings::WorkingFolder());
  for (std::size_t i = 0; i < session_.Size(); ++i)
    if (session_.At(i).mark != session::SessionMark::Catalog && !FindCatalogOf(catalogs, session_.At(i).path).empty())
      session_.SetMark(i, session::SessionMark::Catalog);
}

// Saves in click order with the viewer's prompt and folder rule and without showing copies. Its
// progress drives the viewer's bar, which is reset afterwards.
void TfrmThumb::QuickSave1Click() {
  output::QuickSaveRun run;
  run.entries = EntriesInSelectionOrder();
  run.select_message = output::kViewerQuickSaveSelectMessage;
  run.viewer_folder_rule = true;
  run.show_copies = false;
  run.progress = [this](std::size_t done, std::size_t total) { SetProgress(done, total); };
  save_commands_.QuickSave(run);
  SetProgress(0, session_.Size());
}

// Prints in click order, with progress shown on the viewer's bar, which is reset afterwards.
void TfrmThumb::PrintClick(output::PrintCommands::Layout layout) {
  output::PrintCommands::ViewerRun run;
  run.entries = EntriesInSelectionOrder();
  run.progress = [this](std::size_t done, std::size_t total) { SetProgress(done, total); };
  print_commands_.PrintFromViewer(layout, run);
  SetProgress(0, session_.Size());
}

// Cells already left the grid through EntryRemoved while the command ran. An emptied session
// closes the viewer by a posted WM_CLOSE, which runs after this handler returns. Otherwise the
// grid is rebuilt a second later.
void TfrmThumb::Delete1Click() {
  if (!RequireSelection()) return;
  SelectInMainList();
  const std::size_t before = session_.Size();
  borrowed_.Run(IDM_DELETE);
  if (closing_ || session_.Size() == before) return;  // answered No
  selection_.Clear();
  SetStatusPath("");
  if (session_.Empty()) {
    PostMessageA(hwnd(), WM_CLOSE, 0, 0);
    return;
  }
  RebuildAfterASecond();
}

void TfrmThumb::Copy1Click() { CopySelectedImage(); }

bool TfrmThumb::CopySelectedImage() {
  if (!RequireSelection() || !RequireOneSelected()) return false;
  // The one selected image: the last clicked cell may be one a Ctrl click took out again.
  const auto index = static_cast<std::size_t>(selection_.Order().front()) - 1;
  if (index >= session_.Size()) return false;
  try {
    // Read into a copy of its own: the main window's view keeps what it shows.
    const imaging::Image image = imaging::ReadImageFile(session_.At(index).path);
    // A false result means the image could not be put on the clipboard; the user is asked to
    // retry.
    if (win::PutImageOnClipboard(hwnd(), image)) return true;
    Error("The clipboard is in use by another program. Please try again.");
  } catch (const ocelot::Error& e) {
    Error(e.what());
  }
  return false;
}

void TfrmThumb::MSWord1Click() {
  // The image must be on the clipboard first. Pending messages are handled before the paste is
  // attempted.
  if (!CopySelectedImage()) return;
  win::PumpMessages();
  if (!output::PasteIntoWord(*this))
    Message("MS Word 97 or MS Word 2000 is not installed\ror you have an old version MS Word.", "Error",
            MB_OK | MB_ICONERROR);
}

void TfrmThumb::PowerPoint1Click() {
  // Same order as Word: copy, handle pending messages, then paste.
  if (!CopySelectedImage()) return;
  win::PumpMessages();
  if (!output::PasteIntoPowerPoint(*this))
    Message("You must have PowerPoint installed on your PC and a slide open in a\rPowerPoint presentation in order to "
            "paste this image into a slide.",
            "Error", MB_OK | MB_ICONERROR);
}

// The borrowed Select All acts on the selection it was given, so it selects every cell of the
// viewer.
void TfrmThumb::SelectAll1Click() { borrowed_.Run(IDM_SELECTALL); }

void TfrmThumb::Exit1Click() { PostMessageA(hwnd(), WM_CLOSE, 0, 0); }

// Nothing happens when the choice is already current or another change is still pending. A window
// that is not maximized is sized to the screen, and the cells are cleared at once. The new choice
// waits for the rebuild a second later.
void TfrmThumb::ChangeView(ThumbChoice choice) {
  if (ChoiceOf(size_, quality_) == choice || pending_choice_) return;
  if (!IsZoomed(hwnd()))
    SetWindowPos(hwnd(), nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), SWP_NOZORDER);
  ClearCells();
  pending_choice_ = choice;
  RebuildAfterASecond();
}

// ---- The session's notices ----

void TfrmThumb::EntryRemoved(std::size_t index) {
  // The editor's log hears of every removal, even of an entry beyond the cells.
  if (editor_log_) editor_log_->EntryRemoved(index);
  if (index >= cells_.size()) return;
  if (loading_) reload_ = true;
  // Example: removing index 2 takes out cell 3. selection_.CellRemoved renumbers the selection,
  // and the later cells are placed again one position earlier.
  selection_.CellRemoved(static_cast<int>(index) + 1);
  cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(index));
  // The grid closes up at once; the rebuild that follows the command makes it afresh.
  const auto rects = PlaceCells(size_, GetSystemMetrics(SM_CXSCREEN), cells_.size());
  for (std::size_t k = 0; k < cells_.size(); ++k) cells_[k].rect = rects[k];
  content_height_ = cells_.empty() ? 0 : cells_.back().rect.Bottom() + 35;
  UpdateScrollRange();
  if (cells_wnd_) InvalidateRect(cells_wnd_, nullptr, FALSE);
}

// Only the label changes; the picture stays until the cell is reloaded.
void TfrmThumb::EntryRenamed(std::size_t index) {
  if (index >= cells_.size()) return;
  cells_[index].label = session_.At(index).name;
  InvalidateCell(index);
}

}  // namespace ocelot::catalog
