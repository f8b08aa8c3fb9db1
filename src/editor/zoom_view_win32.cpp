// ZoomView: the editor's image view. Every paint draws only the displayed pixels of the
// part asked for, stretched from one DIB section of the image, into a back buffer.
#include "editor/zoom_view_win32.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>

#include "common/scope_exit.h"
#include "win/dib.h"
#include "win/message_box.h"
#include "win/system_info.h"

namespace ocelot::editor {

namespace {
// Two timers, told apart by these ids in WM_TIMER: the auto-scroll timer fires every 50 ms while a
// band drag is held outside the client area, and the bars timer fires 15 ms after a drag's last
// scroll to draw the scroll bars that were left waiting.
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT kAutoScrollMs = 50;
constexpr UINT_PTR kBarsTimer = 2;
constexpr UINT kBarsMs = 15;
constexpr int kLineStep = 20;        // pixels per scroll-bar arrow, key or wheel line
// Caps one auto-scroll tick in displayed pixels: a pointer 200 pixels past the right edge scrolls
// 60 each tick, one 5 pixels past scrolls 6.
constexpr int kMaxAutoScrollStep = 60;

// Eight bits of colour or fewer means the screen works through a palette; the answer is read again
// on WM_DISPLAYCHANGE.
bool IsPaletteDisplay() { return win::DisplayColourBits() <= 8; }

// Field-for-field conversions between the GDI rectangle and EditRect; both keep right and bottom
// exclusive.
RECT ToRect(const EditRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
EditRect ToEditRect(const RECT& r) { return EditRect{r.left, r.top, r.right, r.bottom}; }
}  // namespace

// The user data is cleared before DestroyWindow so the messages sent while the window is destroyed
// find no object in Proc and go straight to DefWindowProcA instead of into an object being torn
// down.
ZoomView::~ZoomView() {
  if (hwnd_) {
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// The class is registered on the first Create in the module; later calls find it through
// GetClassInfoExA. `this` goes in as the creation parameter, and Proc stores it and sets hwnd_ at
// WM_NCCREATE, so hwnd_ is valid before CreateWindowExA returns.
bool ZoomView::Create(HWND parent, int control_id, Events events) {
  events_ = std::move(events);
  HINSTANCE inst = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  if (!GetClassInfoExA(inst, kZoomViewClass, &wc)) {
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;  // the image is centred: a new size moves it all
    wc.lpfnWndProc = &ZoomView::Proc;
    wc.hInstance = inst;
    wc.lpszClassName = kZoomViewClass;  // no class cursor: WM_SETCURSOR picks it by mode
    if (!RegisterClassExA(&wc)) return false;
  }
  // Read before the window exists so the first paint already knows whether to realize the palette.
  palette_display_ = IsPaletteDisplay();
  if (!CreateWindowExA(WS_EX_CLIENTEDGE, kZoomViewClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0,
                       0, 10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id)), inst, this))
    return false;
  // The window starts at 10 by 10 until the parent calls Move; this sets the layout and bars for
  // that size.
  Relayout();
  return true;
}

// The WM_SIZE this causes runs Relayout, which fits the scroll bars to the new size.
void ZoomView::Move(int x, int y, int width, int height) {
  if (hwnd_) MoveWindow(hwnd_, x, y, width, height, TRUE);
}

void ZoomView::SetImage(imaging::Image image) {
  image_ = std::move(image);
  ImageChanged();
}

// The drag ends first so no capture, timer or band refers to the old image. The band is only
// marked gone: the full repaint below draws without it. The display copy is rebuilt before
// Relayout and the repaint, which both use the new image.
void ZoomView::ImageChanged() {
  EndDrag();
  band_shown_ = false;
  RebuildDisplayCopy();
  Relayout();
  RepaintNow();
}

void ZoomView::SetZoom(int percent) {
  EndDrag();
  // The old layout is kept so Rezoom can place the new scroll position around the centre that was
  // shown at the old zoom.
  const ViewLayout before = layout_;
  zoom_ = ClampZoom(percent);
  band_shown_ = false;
  UpdateLayout(Rezoom(before, zoom_, Frame()));
  RepaintNow();
}

// Ending the drag first keeps a drag begun in one mode from finishing under the other.
void ZoomView::SetMode(Mode mode) {
  EndDrag();
  mode_ = mode;
  if (!hwnd_) return;
  // The cursor follows at once when it is over the view.
  POINT at;
  // WindowFromPoint returns this window only when the pointer is over its visible part, not over a
  // window covering it.
  if (GetCursorPos(&at) && WindowFromPoint(at) == hwnd_) OnSetCursor();
}

// With band_shown_ false, Paint leaves the band out, so the repaint removes it.
void ZoomView::Redraw() {
  band_shown_ = false;
  RepaintNow();
}

// ---- The display copy and the layout ----

void ZoomView::RebuildDisplayCopy() {
  // A bitmap the system cannot make leaves the view gray rather than failing the edit.
  display_.reset(image_.Empty() ? nullptr : win::CreateBitmapFromImage(image_));
  // The palette is built whatever the display, so a later switch to a palette display needs no
  // rebuild.
  palette_.reset(image_.Empty() ? nullptr : win::CreatePaletteForImage(image_));
}

// The outer size is the client plus the bars now shown, so LayoutView sees the same area whether
// or not bars are visible: a 400-pixel client with a 17-pixel vertical bar gives an outer width of
// 417. Without a window the frame stays all zero.
ViewFrame ZoomView::Frame() const {
  ViewFrame frame;
  if (!hwnd_) return frame;
  RECT client;
  GetClientRect(hwnd_, &client);
  const LONG style = GetWindowLongA(hwnd_, GWL_STYLE);
  frame.vertical_bar_width = GetSystemMetrics(SM_CXVSCROLL);
  frame.horizontal_bar_height = GetSystemMetrics(SM_CYHSCROLL);
  frame.outer_width = client.right + ((style & WS_VSCROLL) ? frame.vertical_bar_width : 0);
  frame.outer_height = client.bottom + ((style & WS_HSCROLL) ? frame.horizontal_bar_height : 0);
  return frame;
}

void ZoomView::UpdateLayout(const ViewLayout& wanted) {
  // Showing or hiding a bar below resizes the client, which lands here again: the frame
  // counts the bars, so the outer call's layout stays right.
  if (in_layout_) return;
  in_layout_ = true;
  ScopeExit done([this] { in_layout_ = false; });
  // The layout is computed from the wanted scroll position for the current image size, zoom and
  // frame.
  layout_ = LayoutView(image_.Width(), image_.Height(), zoom_, Frame(), wanted.scroll_x, wanted.scroll_y);
  if (!hwnd_) return;
  // A hidden bar gets a zeroed range, page and position. For a shown one the range is inclusive,
  // hence displayed - 1, and the page is the client size: 1000 displayed pixels in a 400-pixel
  // client give range 0 to 999, page 400, last position 600.
  const auto set_bar = [this](int bar, bool shown, int displayed, int page, int position) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (shown) {
      si.nMax = displayed - 1;
      si.nPage = static_cast<UINT>(page);
      si.nPos = position;
    }
    SetScrollInfo(hwnd_, bar, &si, TRUE);
    const bool visible = (GetWindowLongA(hwnd_, GWL_STYLE) & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
    // ShowScrollBar is called only on a change because it resizes the client and sends WM_SIZE,
    // which the in_layout_ guard turns away.
    if (visible != shown) ShowScrollBar(hwnd_, bar, shown);
  };
  set_bar(SB_HORZ, layout_.horizontal_bar, layout_.displayed_width, layout_.client_width, layout_.scroll_x);
  set_bar(SB_VERT, layout_.vertical_bar, layout_.displayed_height, layout_.client_height, layout_.scroll_y);
  // Computed once more from the frame read after the bars changed, keeping the scroll positions of
  // the first pass, so layout_ matches the window as it now is.
  layout_ = LayoutView(image_.Width(), image_.Height(), zoom_, Frame(), layout_.scroll_x, layout_.scroll_y);
}

// Unchanged positions return early, so repeated moves at a limit cause no repaint.
void ZoomView::ScrollTo(int x, int y) {
  const ViewLayout next = ScrolledTo(layout_, x, y);
  if (next.scroll_x == layout_.scroll_x && next.scroll_y == layout_.scroll_y) return;
  layout_ = next;
  // Drawing a scroll bar takes longer than drawing the image (several milliseconds a bar
  // under Wine): while a drag scrolls, the bars follow when the mouse rests, as a timer
  // comes only after the waiting input.
  const bool defer = drag_ != Drag::None;
  if (defer) fast_stretch_ = true;
  // During a drag the positions are set without redrawing the bars; SetTimer with the same id
  // restarts the wait, so the bars are drawn once input pauses.
  if (layout_.horizontal_bar) SetScrollPos(hwnd_, SB_HORZ, layout_.scroll_x, !defer);
  if (layout_.vertical_bar) SetScrollPos(hwnd_, SB_VERT, layout_.scroll_y, !defer);
  if (defer) SetTimer(hwnd_, kBarsTimer, kBarsMs, nullptr);
  RepaintNow();
}

// Deferred bars are drawn first. Only a reduced image was drawn differently while scrolling, so
// only it is repainted when fast stretching ends.
void ZoomView::EndFastScrolling() {
  RedrawBars();
  if (!fast_stretch_) return;
  fast_stretch_ = false;
  if (zoom_ < 100) RepaintNow();  // averaged again
}

void ZoomView::RedrawBars() {
  // KillTimer succeeds only for a timer that exists, so it both tells whether bars are waiting and
  // cancels the wait.
  if (!KillTimer(hwnd_, kBarsTimer)) return;  // nothing waiting
  // The non-client part only: the image is up to date.
  RECT window, client;
  GetWindowRect(hwnd_, &window);
  // Mapping the window rectangle into client coordinates makes its left and top negative; window
  // minus client is then the frame with the bars, which RDW_FRAME redraws.
  MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&window), 2);
  GetClientRect(hwnd_, &client);
  const win::ScopedRegion frame(CreateRectRgnIndirect(&window));
  const win::ScopedRegion inside(CreateRectRgnIndirect(&client));
  CombineRgn(frame.get(), frame.get(), inside.get(), RGN_DIFF);
  RedrawWindow(hwnd_, nullptr, frame.get(), RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

// Invalidating without erase and calling UpdateWindow paints at once, so a scroll shows before the
// next input is handled.
void ZoomView::RepaintNow() {
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
}

// ---- Painting ----

void ZoomView::OnPaint() {
  win::PaintDC dc(hwnd_);
  if (dc.get()) Paint(dc.get(), dc.area());
}

void ZoomView::Paint(HDC dc, const RECT& asked) {
  RECT client, area;
  GetClientRect(hwnd_, &client);
  if (!IntersectRect(&area, &asked, &client)) return;
  // The back buffer only grows, so shrinking the window reuses it. A failed bitmap resets the
  // sizes so the next paint tries again.
  if (!back_buffer_ || back_width_ < client.right || back_height_ < client.bottom) {
    back_width_ = std::max<int>(back_width_, client.right);
    back_height_ = std::max<int>(back_height_, client.bottom);
    win::WindowDC window_dc(hwnd_);
    // Made compatible with the window DC, since a bitmap compatible with a fresh memory DC is
    // monochrome.
    back_buffer_.reset(CreateCompatibleBitmap(window_dc.get(), back_width_, back_height_));
    if (!back_buffer_) {
      back_width_ = back_height_ = 0;
      return;
    }
  }
  win::MemoryDC back(dc);
  win::SelectedObject back_selected(back.get(), back_buffer_.get());
  // On palette displays the image's colours go into the system palette before drawing.
  const HPALETTE palette = palette_display_ ? palette_.get() : nullptr;
  win::SelectedPalette screen_palette(dc, palette);
  // The palette goes into both the screen and back-buffer DCs and is realized in both, so colours
  // map the same way in the copy to the screen.
  win::SelectedPalette back_palette(back.get(), palette);
  if (palette) {
    RealizePalette(dc);
    RealizePalette(back.get());
  }
  // Clipping to the asked area keeps the stretch and the band from touching pixels outside it;
  // gray then shows wherever the image does not reach.
  IntersectClipRect(back.get(), area.left, area.top, area.right, area.bottom);
  FillRect(back.get(), &area, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));

  // The plan maps the area to a source rectangle in image pixels and a destination in client
  // pixels; equal sizes, as at 100%, take the plain copy.
  const StretchPlan plan = PlanStretch(layout_, ToEditRect(area));
  if (!plan.Empty() && display_) {
    win::MemoryDC source(dc);
    win::SelectedObject source_selected(source.get(), display_.get());
    const EditRect& s = plan.source;
    const EditRect& d = plan.destination;
    if (s.Width() == d.Width() && s.Height() == d.Height()) {
      BitBlt(back.get(), d.left, d.top, d.Width(), d.Height(), source.get(), s.left, s.top, SRCCOPY);
    } else {
      // Enlarged pixels stay sharp squares; a reduced image is averaged, except while it
      // scrolls (averaging is slow under Wine: 140 ms for 1920 x 1080 pixels).
      SetStretchBltMode(back.get(), zoom_ < 100 && !fast_stretch_ ? HALFTONE : COLORONCOLOR);
      // GDI asks for the brush origin to be reset after selecting HALFTONE.
      SetBrushOrgEx(back.get(), 0, 0, nullptr);
      StretchBlt(back.get(), d.left, d.top, d.Width(), d.Height(), source.get(), s.left, s.top, s.Width(), s.Height(),
                 SRCCOPY);
    }
  }
  // The band is drawn into the back buffer so a repaint under it keeps it visible.
  if (band_shown_) InvertBand(back.get());
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, back.get(), area.left, area.top,
         SRCCOPY);
}

// DrawFocusRect inverts pixels, so drawing the same rectangle twice removes it; an empty band
// draws nothing.
void ZoomView::InvertBand(HDC dc) const {
  if (band_.Width() <= 0 || band_.Height() <= 0) return;
  const RECT r = ToRect(DisplayedToClient(layout_, band_));
  DrawFocusRect(dc, &r);
}

// The band is drawn straight onto the window, not through a paint: the old one is inverted away,
// then the new one inverted in. An unchanged band returns early, since a second inversion would
// erase it.
void ZoomView::SetBand(const EditRect& band) {
  if (band_shown_ && band == band_) return;
  win::WindowDC dc(hwnd_);
  if (band_shown_) InvertBand(dc.get());
  band_ = band;
  band_shown_ = true;
  InvertBand(dc.get());
}

// ---- Scrolling ----

void ZoomView::OnScrollBar(int bar, int code) {
  const bool horizontal = bar == SB_HORZ;
  const int position = horizontal ? layout_.scroll_x : layout_.scroll_y;
  // The page is at least one pixel so a zero-sized client still moves on page clicks.
  const int page = std::max(1, horizontal ? layout_.client_width : layout_.client_height);
  int target = position;
  switch (code) {
    case SB_LINEUP: target -= kLineStep; break;
    case SB_LINEDOWN: target += kLineStep; break;
    case SB_PAGEUP: target -= page; break;
    case SB_PAGEDOWN: target += page; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = horizontal ? layout_.max_scroll_x : layout_.max_scroll_y; break;
    // Arrives after the thumb or an arrow is released: deferred bars are drawn and a reduced image
    // is averaged again.
    case SB_ENDSCROLL:
      EndFastScrolling();
      return;
    case SB_THUMBTRACK:
      fast_stretch_ = true;
      [[fallthrough]];
    case SB_THUMBPOSITION: {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      // The track position is read through SIF_TRACKPOS, which holds the full 32-bit position
      // rather than the 16 bits in the message.
      si.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(hwnd_, bar, &si)) target = si.nTrackPos;
      break;
    }
    // Other codes change nothing.
    default: return;
  }
  if (horizontal)
    ScrollTo(target, layout_.scroll_y);
  else
    ScrollTo(layout_.scroll_x, target);
}

void ZoomView::OnWheel(int delta, bool horizontal) {
  // Partial deltas from fine wheels add up: three deltas of 40 make one notch of 120. Division
  // truncates towards zero, so the rest keeps the sign of the turning.
  wheel_rest_ += delta;
  const int notches = wheel_rest_ / WHEEL_DELTA;
  wheel_rest_ -= notches * WHEEL_DELTA;
  if (notches == 0) return;
  UINT lines = 3;
  // Three lines if the setting cannot be read; WHEEL_PAGESCROLL means a page per notch, anything
  // else is capped at 100 lines of 20 pixels, so three lines give 60 pixels a notch.
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int page = horizontal ? layout_.client_width : layout_.client_height;
  const int step = lines == WHEEL_PAGESCROLL ? page : static_cast<int>(std::min<UINT>(lines, 100)) * kLineStep;
  // Forward and left scroll towards the start.
  if (horizontal)
    ScrollTo(layout_.scroll_x - notches * step, layout_.scroll_y);
  else
    ScrollTo(layout_.scroll_x, layout_.scroll_y - notches * step);
}

// True means handled, so HandleMessage skips DefWindowProcA; Escape is only taken while a drag
// runs and otherwise passes on.
bool ZoomView::OnKey(WPARAM key) {
  switch (key) {
    case VK_LEFT: ScrollTo(layout_.scroll_x - kLineStep, layout_.scroll_y); return true;
    case VK_RIGHT: ScrollTo(layout_.scroll_x + kLineStep, layout_.scroll_y); return true;
    case VK_UP: ScrollTo(layout_.scroll_x, layout_.scroll_y - kLineStep); return true;
    case VK_DOWN: ScrollTo(layout_.scroll_x, layout_.scroll_y + kLineStep); return true;
    case VK_PRIOR: ScrollTo(layout_.scroll_x, layout_.scroll_y - layout_.client_height); return true;
    case VK_NEXT: ScrollTo(layout_.scroll_x, layout_.scroll_y + layout_.client_height); return true;
    case VK_HOME: ScrollTo(0, 0); return true;
    case VK_END: ScrollTo(layout_.max_scroll_x, layout_.max_scroll_y); return true;
    case VK_ESCAPE:
      if (drag_ == Drag::None) return false;
      EndDrag();
      return true;
    default: return false;
  }
}

// ---- The mouse ----

bool ZoomView::OnSetCursor() {
  // Selection shows the cross; pan shows the hand only when there is something to scroll, else the
  // arrow.
  LPCSTR cursor = IDC_ARROW;
  if (mode_ == Mode::Select)
    cursor = IDC_CROSS;
  else if (layout_.CanScroll())
    cursor = IDC_HAND;
  SetCursor(LoadCursor(nullptr, cursor));
  return true;
}

void ZoomView::OnButtonDown(ZoomPoint at) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);  // for the wheel and the keys
  // A second press during a drag is ignored.
  if (drag_ != Drag::None) return;
  press_ = at;
  // The scroll position at the press is kept so a pan measures the whole move from the press and
  // does not drift.
  press_scroll_x_ = layout_.scroll_x;
  press_scroll_y_ = layout_.scroll_y;
  press_on_image_ = OnDisplayedImage(layout_, at);
  moved_ = false;
  if (mode_ == Mode::Select) {
    // An empty image starts no drag and takes no capture.
    if (image_.Empty()) return;  // nothing to select
    band_start_ = DisplayedCorner(layout_, at);
    if (band_shown_) {  // a new band replaces the one left from before
      win::WindowDC dc(hwnd_);
      InvertBand(dc.get());
      band_shown_ = false;
    }
    drag_ = Drag::Band;
  } else {
    drag_ = Drag::Pan;
  }
  // With the capture, moves outside the client still arrive, with negative or too large
  // coordinates that auto-scroll uses.
  SetCapture(hwnd_);
}

void ZoomView::OnMouseMove(ZoomPoint at) {
  if (drag_ == Drag::None) return;
  if (!moved_) {
    // Until the pointer leaves the drag box around the press, the press is a click.
    if (std::abs(at.x - press_.x) <= GetSystemMetrics(SM_CXDRAG) &&
        std::abs(at.y - press_.y) <= GetSystemMetrics(SM_CYDRAG))
      return;
    moved_ = true;
  }
  if (drag_ == Drag::Pan) {
    // The content follows the pointer: 30 pixels to the right puts scroll_x 30 below its value at
    // the press.
    ScrollTo(press_scroll_x_ - (at.x - press_.x), press_scroll_y_ - (at.y - press_.y));
    return;
  }
  // The band runs from the corner where it began to the corner under the pointer, limited by
  // BandRect to the displayed image size.
  SetBand(BandRect(band_start_, DisplayedCorner(layout_, at), layout_.displayed_width, layout_.displayed_height));
  // Past an edge of a scrollable image the view scrolls on by itself.
  const bool outside = at.x < 0 || at.y < 0 || at.x >= layout_.client_width || at.y >= layout_.client_height;
  // The timer is set again on every move outside; inside, or with nothing to scroll, it is
  // stopped.
  if (outside && layout_.CanScroll())
    SetTimer(hwnd_, kAutoScrollTimer, kAutoScrollMs, nullptr);
  else
    KillTimer(hwnd_, kAutoScrollTimer);
}

void ZoomView::OnButtonUp(ZoomPoint at) {
  if (drag_ == Drag::None) return;
  const Drag drag = drag_;
  drag_ = Drag::None;  // before the capture goes, so losing it cancels nothing
  KillTimer(hwnd_, kAutoScrollTimer);
  EndFastScrolling();
  if (GetCapture() == hwnd_) ReleaseCapture();
  // A press with no drag counts as a click, reported only when it was on the displayed image, in
  // either mode.
  if (!moved_) {
    if (press_on_image_ && events_.clicked) events_.clicked();
    return;
  }
  // A pan is complete here; only a band goes on to copy its area.
  if (drag != Drag::Band) return;
  SetBand(BandRect(band_start_, DisplayedCorner(layout_, at), layout_.displayed_width, layout_.displayed_height));
  imaging::Image area;
  bool too_large = false;
  try {
    // A band at a high zoom can cover more displayed pixels than can be held, which DisplayedArea
    // reports as one of these two exceptions.
    area = DisplayedArea(image_, band_, zoom_);
  } catch (const std::length_error&) {
    too_large = true;
  } catch (const std::bad_alloc&) {
    too_large = true;
  }
  if (too_large) {
    // Far too many displayed pixels to copy: nothing is selected.
    win::WindowDC dc(hwnd_);
    InvertBand(dc.get());
    band_shown_ = false;
    win::ShowError(GetAncestor(hwnd_, GA_ROOT), "The selected area is too large to copy at this zoom.");
    return;
  }
  // The band stays on the screen until the view is redrawn.
  if (events_.quick_select) events_.quick_select(band_, area);
}

// drag_ is cleared first: ReleaseCapture sends WM_CAPTURECHANGED, which calls EndDrag again and
// returns at once. A band is removed here, unlike at a finished band drag in OnButtonUp.
void ZoomView::EndDrag() {
  if (drag_ == Drag::None) return;
  const Drag drag = drag_;
  drag_ = Drag::None;
  if (!hwnd_) return;
  KillTimer(hwnd_, kAutoScrollTimer);
  EndFastScrolling();
  if (drag == Drag::Band && band_shown_) {
    win::WindowDC dc(hwnd_);
    InvertBand(dc.get());
    band_shown_ = false;
  }
  if (GetCapture() == hwnd_) ReleaseCapture();
}

void ZoomView::OnAutoScroll() {
  // A timer left after the band drag ended stops itself.
  if (drag_ != Drag::Band) {
    KillTimer(hwnd_, kAutoScrollTimer);
    return;
  }
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(hwnd_, &at);
  const auto step = [](int p, int size) {
    // Distance past an edge: -10 gives -10, size + 5 gives 6, inside gives 0, then limited to 60
    // either way.
    const int beyond = p < 0 ? p : p >= size ? p - size + 1 : 0;
    return std::clamp(beyond, -kMaxAutoScrollStep, kMaxAutoScrollStep);
  };
  // The repaint draws the band where the scrolled image puts it; SetBand then follows the pointer.
  ScrollTo(layout_.scroll_x + step(at.x, layout_.client_width), layout_.scroll_y + step(at.y, layout_.client_height));
  SetBand(BandRect(band_start_, DisplayedCorner(layout_, {at.x, at.y}), layout_.displayed_width,
                   layout_.displayed_height));
}

// ---- The window procedure ----

LRESULT ZoomView::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // Signed extraction keeps the negative coordinates that mouse messages carry under capture; the
  // point is used only by the mouse messages.
  const ZoomPoint at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(hwnd_, &client);
      // Printing draws the whole client into the given DC through the same back buffer.
      Paint(reinterpret_cast<HDC>(wp), client);
      return 0;
    }
    case WM_ERASEBKGND:
      // Paint fills every pixel it is asked for, so erasing would only add flicker.
      return 1;
    case WM_SIZE:
      Relayout();
      return 0;
    case WM_DISPLAYCHANGE:
      palette_display_ = IsPaletteDisplay();
      // The back buffer matches the old display format, so it is dropped and made again at the
      // next paint.
      back_buffer_.reset();
      back_width_ = back_height_ = 0;
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_HSCROLL:
      OnScrollBar(SB_HORZ, LOWORD(wp));
      return 0;
    case WM_VSCROLL:
      OnScrollBar(SB_VERT, LOWORD(wp));
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(GET_WHEEL_DELTA_WPARAM(wp),
              (GET_KEYSTATE_WPARAM(wp) & MK_SHIFT) != 0 || (layout_.max_scroll_y == 0 && layout_.max_scroll_x > 0));
      return 0;
    case WM_MOUSEHWHEEL:
      // A positive delta here is a tilt to the right; OnWheel subtracts, so it is negated.
      OnWheel(-GET_WHEEL_DELTA_WPARAM(wp), true);  // tilted right scrolls right
      return 0;
    case WM_KEYDOWN:
      if (OnKey(wp)) return 0;
      break;
    case WM_GETDLGCODE:
      // Arrow keys come here instead of moving the dialog focus.
      return DLGC_WANTARROWS;
    case WM_SETCURSOR:
      // Only the client area of this window gets the mode's cursor; the bars and border keep the
      // system cursors.
      if (LOWORD(lp) == HTCLIENT && reinterpret_cast<HWND>(wp) == hwnd_ && OnSetCursor()) return TRUE;
      break;
    case WM_LBUTTONDOWN:
      OnButtonDown(at);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(at);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(at);
      return 0;
    case WM_CAPTURECHANGED:
      // lp is the window taking the capture; losing it to another window ends the drag.
      if (reinterpret_cast<HWND>(lp) != hwnd_) EndDrag();
      return 0;
    case WM_CANCELMODE:
      EndDrag();
      // DefWindowProcA also runs, which releases the capture.
      break;
    case WM_TIMER:
      if (wp == kAutoScrollTimer) {
        OnAutoScroll();
        return 0;
      }
      if (wp == kBarsTimer) {
        RedrawBars();
        return 0;
      }
      break;
    case WM_DESTROY:
      // Both timers are stopped before the window goes.
      KillTimer(hwnd_, kAutoScrollTimer);
      KillTimer(hwnd_, kBarsTimer);
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, msg, wp, lp);
}

LRESULT CALLBACK ZoomView::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ZoomView* self = nullptr;
  // WM_NCCREATE is the first message carrying the creation parameter; messages before it find no
  // object and go to DefWindowProcA.
  if (msg == WM_NCCREATE) {
    self = static_cast<ZoomView*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<ZoomView*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
  // WM_NCDESTROY is the last message: the object forgets the window so a later destructor does not
  // destroy it again.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  // Exceptions are caught here because they must not unwind through the system code that called
  // the window procedure.
  try {
    return self->HandleMessage(msg, wp, lp);
  } catch (const std::exception& e) {
    // A paint that failed is not asked for again and again; anything else is reported.
    if (msg == WM_PAINT)
      ValidateRect(hwnd, nullptr);
    else
      win::ShowError(GetAncestor(hwnd, GA_ROOT), e.what());
  } catch (...) {
    if (msg == WM_PAINT)
      ValidateRect(hwnd, nullptr);
    else
      win::ShowError(GetAncestor(hwnd, GA_ROOT), "Unexpected error.");
  }
  return 0;
}

}  // namespace ocelot::editor
