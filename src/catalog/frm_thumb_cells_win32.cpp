// TfrmThumb: making, loading, drawing and clicking the cells.
#include <windows.h>

#include <algorithm>
#include <exception>

#include "catalog/frm_blank_display.h"
#include "catalog/frm_thumb.h"
#include "catalog/thumbnail_maker.h"
#include "common/error.h"
#include "common/file_io.h"
#include "output/show_image.h"
#include "win/dib.h"
#include "win/gdi.h"
#include "win/wait.h"

namespace ocelot::catalog {

namespace {
// Selected cells get a red frame and a yellow label. Unselected ones get a frame in the background
// colour, so it vanishes against the black fill and a repaint after deselecting covers the old red
// frame.
constexpr COLORREF kSelectedFrame = RGB(255, 0, 0);
constexpr COLORREF kSelectedLabel = RGB(255, 255, 0);
constexpr COLORREF kLabel = RGB(255, 255, 255);
constexpr COLORREF kBackground = RGB(0, 0, 0);
// Pixels scrolled per wheel notch. The scroll bar's line arrows move half of this, 30 pixels.
constexpr int kWheelStep = 60;

// Cells are placed for the width of the screen, not of the window, so resizing the window never
// moves them.
int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

// Any message that is not a right or middle button message counts as the left button.
MouseButton ButtonOf(UINT msg) {
  switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return MouseButton::Middle;
    default: return MouseButton::Left;
  }
}

// Each coordinate goes through short before widening, so a point left of or above the window keeps
// its negative value instead of becoming a value near 65535.
POINT PointOf(LPARAM lp) {
  return POINT{static_cast<int>(static_cast<short>(LOWORD(lp))), static_cast<int>(static_cast<short>(HIWORD(lp)))};
}
}  // namespace

// The viewer pointer comes in as the creation parameter at WM_NCCREATE and is kept in the window's
// user data for every later message. Messages that arrive before it is set get default handling.
LRESULT CALLBACK TfrmThumb::CellsProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TfrmThumb* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<TfrmThumb*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->cells_wnd_ = hwnd;
  } else {
    self = reinterpret_cast<TfrmThumb*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
  try {
    // The link is cut both ways on the last message, so no later message reaches the viewer and
    // cells_wnd_ never names a destroyed window.
    if (msg == WM_NCDESTROY) {
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      self->cells_wnd_ = nullptr;
      return DefWindowProcA(hwnd, msg, wp, lp);
    }
    return self->CellsMessage(msg, wp, lp);
  } catch (const std::exception& e) {
    self->Error(e.what());
  } catch (...) {
    self->Error("Unexpected error.");
  }
  return 0;
}

LRESULT TfrmThumb::CellsMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      win::PaintDC paint(cells_wnd_);
      RECT client{};
      GetClientRect(cells_wnd_, &client);
      // Drawn off the screen first, so a repaint never flickers.
      win::MemoryDC memory(paint.get());
      // The canvas covers the whole client area and is kept at least 1 by 1 pixel.
      win::ScopedBitmap canvas(CreateCompatibleBitmap(paint.get(), std::max(1L, client.right), std::max(1L, client.bottom)));
      {
        // The whole client is painted into the canvas, but only the invalid area is copied to the
        // screen. The inner scope puts the old bitmap back into the memory DC before the canvas
        // and the DC are destroyed.
        win::SelectedObject keep(memory.get(), canvas.get());
        PaintCells(memory.get(), client);
        const RECT& a = paint.area();
        BitBlt(paint.get(), a.left, a.top, a.right - a.left, a.bottom - a.top, memory.get(), a.left, a.top, SRCCOPY);
      }
      return 0;
    }
    // Returning 1 reports the background as erased. PaintCells fills it black anyway, so skipping
    // the erase avoids a flash.
    case WM_ERASEBKGND:
      return 1;
    // A new client height changes the page size and the largest scroll offset.
    case WM_SIZE:
      UpdateScrollRange();
      return 0;
    case WM_VSCROLL: {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_ALL;
      GetScrollInfo(cells_wnd_, SB_VERT, &si);
      int y = scroll_y_;
      // Example: SB_LINEDOWN moves 30 pixels and SB_PAGEDOWN one client height. SB_BOTTOM asks for
      // content_height_, which ScrollTo clamps to the content height minus the client height.
      switch (LOWORD(wp)) {
        case SB_LINEUP: y -= kWheelStep / 2; break;
        case SB_LINEDOWN: y += kWheelStep / 2; break;
        case SB_PAGEUP: y -= static_cast<int>(si.nPage); break;
        case SB_PAGEDOWN: y += static_cast<int>(si.nPage); break;
        case SB_THUMBTRACK:
        // The track position is read through GetScrollInfo (SIF_ALL includes SIF_TRACKPOS) because
        // the position carried in wp has only 16 bits.
        case SB_THUMBPOSITION: y = si.nTrackPos; break;
        case SB_TOP: y = 0; break;
        case SB_BOTTOM: y = content_height_; break;
        default: break;
      }
      ScrollTo(y);
      return 0;
    }
    case WM_MOUSEWHEEL:
      // One notch forward (delta +120) scrolls up 60 pixels. The integer division drops partial
      // notches, so a delta under 120 does not scroll.
      ScrollTo(scroll_y_ - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * kWheelStep);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // The cells window takes the focus on any press, so keyboard and wheel input go to it after
      // a click.
      SetFocus(cells_wnd_);
      OnButtonDown(ButtonOf(msg), PointOf(lp));
      return 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
      OnButtonUp(ButtonOf(msg), PointOf(lp), wp);
      return 0;
    case WM_RBUTTONUP:
      OnButtonUp(MouseButton::Right, PointOf(lp), wp);
      break;  // the system turns it into WM_CONTEXTMENU
    case WM_CONTEXTMENU:
      OnCellsContextMenu(PointOf(lp));
      return 0;
    default:
      break;
  }
  return DefWindowProcA(cells_wnd_, msg, wp, lp);
}

// One label line is the default GUI font's height plus 2 pixels, measured on a window DC at each
// call.
int TfrmThumb::LabelHeight() const {
  TEXTMETRICA tm{};
  win::WindowDC dc(cells_wnd_);
  win::SelectedObject font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
  GetTextMetricsA(dc.get(), &tm);
  return tm.tmHeight + 2;
}

// Makes empty cells (no picture, no label) for the entries that CellCountFor allows, placed for
// the current size. LoadThumbnails fills them in later. If a loading is under way, reload_ tells
// it that the cells it walks have changed.
void TfrmThumb::BuildCells() {
  if (loading_) reload_ = true;
  const std::size_t n = CellCountFor(session_.Size());
  {
    TfrmBlankDisplay blank(n);
    cells_.clear();
    const auto rects = PlaceCells(size_, ScreenWidth(), n);
    cells_.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
      Cell cell;
      cell.rect = rects[k];
      cells_.push_back(std::move(cell));
      SetWindowTextA(hwnd(), ThumbViewerCaption(k + 1).c_str());
      blank.Step(k + 1);
    }
  }
  // A new selection sized for the new cell count replaces the old one, whose cell numbers no
  // longer apply.
  selection_ = ThumbSelection(n);
  // The scrollable height runs to the last cell's bottom plus 35 pixels. It is 0 with no cells, so
  // nothing scrolls.
  content_height_ = cells_.empty() ? 0 : cells_.back().rect.Bottom() + 35;
  scroll_y_ = 0;
  UpdateScrollRange();
  if (cells_wnd_) InvalidateRect(cells_wnd_, nullptr, FALSE);
}

// Same reset as BuildCells, but with no cells at all, which leaves a black, unscrollable grid.
void TfrmThumb::ClearCells() {
  if (loading_) reload_ = true;
  cells_.clear();
  selection_ = ThumbSelection(0);
  content_height_ = 0;
  scroll_y_ = 0;
  UpdateScrollRange();
  if (cells_wnd_) InvalidateRect(cells_wnd_, nullptr, FALSE);
}

// A call that arrives while loading is already running, through a pumped message, only sets
// reload_. The outer loop then runs LoadOnce again until one pass ends without a change or the
// window is closing. The progress bar is reset at the end.
void TfrmThumb::LoadThumbnails() {
  // Loading runs between pumped messages; a rebuild meanwhile starts it again.
  if (loading_) {
    reload_ = true;
    return;
  }
  loading_ = true;
  do {
    reload_ = false;
    LoadOnce();
  } while (reload_ && !closing_);
  loading_ = false;
  SetProgress(0, session_.Size());
}

// Walks the cells in order. Each file's thumbnail becomes the cell's packed DIB and its name the
// label, the cell is repainted, and messages are pumped between files. A missing file gets an
// error box and keeps an empty picture and label.
void TfrmThumb::LoadOnce() {
  const CellSize area = PictureAreaOf(size_);
  const int quality = quality_;
  ThumbnailLoader loader;  // one read buffer for all the files of this loading
  SetProgress(0, session_.Size());
  // Both sizes bound k because cells_ and the session can shrink while messages are pumped.
  for (std::size_t k = 0; k < cells_.size() && k < session_.Size(); ++k) {
    const std::string path = session_.At(k).path;
    const std::string name = session_.At(k).name;
    if (!FileExists(path)) {
      Message(path + " is missing.", "Error", MB_OK | MB_ICONERROR);
    } else {
      std::string failure;
      std::optional<Thumbnail> thumb;
      // The error text is kept and shown only after the cell has its label, so the box appears
      // over the updated grid.
      try {
        thumb = loader.Load(path, area, quality);
      } catch (const ocelot::Error& e) {
        failure = output::UnreadableImageText(path, e);
      } catch (const std::exception&) {
        failure = path + " cannot be shown: there is not enough memory.";
      }
      // After a close or a rebuild, cells_[k] may be gone or belong to another entry, so the pass
      // stops before touching it.
      if (closing_ || reload_) return;
      if (thumb) {
        Cell& cell = cells_[k];
        cell.dib = win::PackedDibFromImage(thumb->picture);
        cell.picture_x = thumb->x;
        cell.picture_y = thumb->y;
        cell.picture_width = thumb->picture.Width();
        cell.picture_height = thumb->picture.Height();
      }
      cells_[k].label = name;
      InvalidateCell(k);
      if (!failure.empty()) Message(failure, "Error", MB_OK | MB_ICONERROR);
    }
    if (closing_ || reload_) return;
    SetProgress(k + 1, session_.Size());
    // Painting, clicks, commands and closing all run here. Any of them may rebuild the cells or
    // close the window, hence the checks on both sides.
    win::PumpMessages();
    if (closing_ || reload_) return;
  }
}

// While a loading runs, the cell is left alone and the loading restarts, which reads the file
// again. Otherwise the file is read at once. The picture is cleared first, so a failed read leaves
// a blank cell with the current name.
void TfrmThumb::ReloadCell(std::size_t index) {
  if (index >= cells_.size() || index >= session_.Size()) return;
  if (loading_) {
    reload_ = true;  // the loading under way starts again and takes the new file
    return;
  }
  const std::string path = session_.At(index).path;
  Cell& cell = cells_[index];
  cell.label = session_.At(index).name;
  cell.dib.clear();
  std::string failure;
  if (FileExists(path)) {
    try {
      const Thumbnail thumb = LoadThumbnail(path, PictureAreaOf(size_), quality_);
      cell.dib = win::PackedDibFromImage(thumb.picture);
      cell.picture_x = thumb.x;
      cell.picture_y = thumb.y;
      cell.picture_width = thumb.picture.Width();
      cell.picture_height = thumb.picture.Height();
    } catch (const ocelot::Error& e) {
      failure = output::UnreadableImageText(path, e);
    } catch (const std::exception&) {
      failure = path + " cannot be shown: there is not enough memory.";
    }
  } else {
    failure = path + " is missing.";
  }
  InvalidateCell(index);
  if (!failure.empty()) Message(failure, "Error", MB_OK | MB_ICONERROR);
}

// Cells are held in content coordinates and drawn shifted up by scroll_y_. Each cell that overlaps
// the area vertically gets its frame, a raised button-face box, its picture and its label.
void TfrmThumb::PaintCells(HDC dc, const RECT& area) {
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  win::SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
  win::ScopedPen red(CreatePen(PS_SOLID, 1, kSelectedFrame));
  win::ScopedPen black(CreatePen(PS_SOLID, 1, kBackground));
  win::SelectedObject hollow(dc, GetStockObject(NULL_BRUSH));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kBackground);
  const int label_height = LabelHeight();
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    const Cell& cell = cells_[k];
    const int top = cell.rect.top - scroll_y_;
    // Example: with an area from 0 to 600 and no scrolling, a cell whose top is at 700 is skipped
    // when 700 minus the frame gap is still below 600.
    if (top - kSelectionFrameGap > area.bottom || top + cell.rect.height + 4 + label_height < area.top) continue;
    // The selection counts cells from 1; the vector counts them from 0.
    const bool selected = selection_.IsSelected(static_cast<int>(k) + 1);
    const ThumbRect frame = SelectionFrameOf(cell.rect);
    {
      win::SelectedObject pen(dc, selected ? red.get() : black.get());
      Rectangle(dc, frame.left, frame.top - scroll_y_, frame.Right(), frame.Bottom() - scroll_y_);
    }
    RECT face{cell.rect.left, top, cell.rect.Right(), top + cell.rect.height};
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &face, EDGE_RAISED, BF_RECT);
    if (!cell.dib.empty()) {
      const auto* info = reinterpret_cast<const BITMAPINFO*>(cell.dib.data());
      // The pixels start after the header and the colour table. With a 40-byte header and
      // biClrUsed 0 they start at byte 40.
      const std::size_t bits = info->bmiHeader.biSize + info->bmiHeader.biClrUsed * sizeof(RGBQUAD);
      // The picture sits inside the face at the inset plus the offset the loader returned for it.
      SetDIBitsToDevice(dc, cell.rect.left + kPictureInset + cell.picture_x, top + kPictureInset + cell.picture_y,
                        static_cast<DWORD>(cell.picture_width), static_cast<DWORD>(cell.picture_height), 0, 0, 0,
                        static_cast<UINT>(cell.picture_height), cell.dib.data() + bits, info, DIB_RGB_COLORS);
    }
    const ThumbRect label = LabelRectOf(cell.rect, label_height);
    RECT text{label.left, label.top - scroll_y_, label.Right(), label.Bottom() - scroll_y_};
    SetTextColor(dc, selected ? kSelectedLabel : kLabel);
    DrawTextA(dc, cell.label.c_str(), static_cast<int>(cell.label.size()), &text,
              DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
}

// The range is 0 to content height minus 1, with one client height as the page.
// SIF_DISABLENOSCROLL keeps the bar shown but disabled when everything fits.
void TfrmThumb::UpdateScrollRange() {
  if (!cells_wnd_) return;
  RECT client{};
  GetClientRect(cells_wnd_, &client);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = std::max(0, content_height_ - 1);
  si.nPage = static_cast<UINT>(std::max(0L, client.bottom));
  // Example: content 1000 and client 600 allow offsets 0 to 400. A stored offset of 500 becomes
  // 400.
  scroll_y_ = std::clamp(scroll_y_, 0, std::max(0, content_height_ - static_cast<int>(client.bottom)));
  si.nPos = scroll_y_;
  SetScrollInfo(cells_wnd_, SB_VERT, &si, TRUE);
}

// Uses the same clamp as UpdateScrollRange. When the offset does not change, nothing is set or
// repainted.
void TfrmThumb::ScrollTo(int y) {
  RECT client{};
  GetClientRect(cells_wnd_, &client);
  y = std::clamp(y, 0, std::max(0, content_height_ - static_cast<int>(client.bottom)));
  if (y == scroll_y_) return;
  scroll_y_ = y;
  SetScrollPos(cells_wnd_, SB_VERT, y, TRUE);
  InvalidateRect(cells_wnd_, nullptr, FALSE);
}

// The invalid strip runs from the selection frame down to the label: the frame's bottom plus 4
// plus one label line, shifted by the scroll offset.
void TfrmThumb::InvalidateCell(std::size_t index) {
  if (!cells_wnd_ || index >= cells_.size()) return;
  const ThumbRect frame = SelectionFrameOf(cells_[index].rect);
  RECT r{frame.left, frame.top - scroll_y_, frame.Right(), frame.Bottom() + 4 + LabelHeight() - scroll_y_};
  InvalidateRect(cells_wnd_, &r, FALSE);
}

// The point is moved into content coordinates by adding the offset. The first cell that contains
// it wins, and its number starts from 1.
int TfrmThumb::CellAt(POINT client) const {
  for (std::size_t k = 0; k < cells_.size(); ++k)
    if (cells_[k].rect.Contains(client.x, client.y + scroll_y_)) return static_cast<int>(k) + 1;
  return 0;
}

// pressed_cell_ records the press, even on no cell. Only when selection_.Press returns true is the
// entry selected alone in the main list and its image shown. The entry may be gone, hence the size
// check.
void TfrmThumb::OnButtonDown(MouseButton button, POINT client) {
  const int cell = CellAt(client);
  pressed_cell_ = cell;
  if (!cell || !selection_.Press(cell, button)) return;
  const auto index = static_cast<std::size_t>(cell - 1);
  if (index >= session_.Size()) return;
  main_list_.SelectOnly(index);
  output::ShowImageFile(session_, session_.At(index).path);
}

// Releases outside every cell are ignored. selection_.Release decides from the button and the
// modifiers whether the status path is shown and whether the grid needs repainting.
void TfrmThumb::OnButtonUp(MouseButton button, POINT client, WPARAM keys) {
  const int cell = CellAt(client);
  if (!cell) return;
  // The keys as the message says, or as the thread's key state says once the key's own
  // message has arrived (input sent by another program may carry no flags).
  const bool shift = (keys & MK_SHIFT) != 0 || GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = (keys & MK_CONTROL) != 0 || GetKeyState(VK_CONTROL) < 0;
  const ReleaseEffect effect = selection_.Release(cell, button, ClickModifiers{shift, ctrl});
  if (effect.show_path && static_cast<std::size_t>(cell) <= session_.Size())
    SetStatusPath(session_.At(static_cast<std::size_t>(cell) - 1).path);
  if (effect.selection_changed) InvalidateRect(cells_wnd_, nullptr, FALSE);
}

// A position of -1,-1 marks a menu asked for from the keyboard. The menu opens only over a cell.
void TfrmThumb::OnCellsContextMenu(POINT screen) {
  POINT client = screen;
  if (screen.x == -1 && screen.y == -1) return;  // from the keyboard: no thumbnail under it
  ScreenToClient(cells_wnd_, &client);
  if (!CellAt(client) || !popup_menu_) return;
  HMENU popup = GetSubMenu(popup_menu_.get(), 0);
  // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, so the row runs here. A
  // result of 0 means the menu was dismissed.
  const int cmd = static_cast<int>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                                                  hwnd(), nullptr));
  if (cmd) commands_.Run(cmd);
}

}  // namespace ocelot::catalog
