// The image scroll box.
#include "editor/image_scroll_box_win32.h"

#include <algorithm>

#include "win/dib.h"

namespace ocelot::editor {
namespace {

// The gray painted wherever the image does not cover the client area; Proc also fills the whole
// client with it before Attach.
constexpr COLORREF kBackground = RGB(128, 128, 128);
// Pixels moved by one arrow click on a scroll bar; one wheel notch moves three of these, 48
// pixels.
constexpr int kLineStep = 16;

}  // namespace

// Clearing the user data makes Proc find no object for later messages, so they get the default
// handling instead of reaching this destroyed box.
ImageScrollBox::~ImageScrollBox() {
  if (hwnd_ && IsWindow(hwnd_)) SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
}

void ImageScrollBox::Register() {
  // The lambda runs once per process, on the first call; a class of that name registered earlier
  // also counts as success.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &ImageScrollBox::Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kImageScrollBoxClass;
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  (void)registered;
}

void ImageScrollBox::Attach(HWND control, const imaging::Image* image) {
  hwnd_ = control;
  image_ = image;
  // The pointer is stored before ImageChanged because UpdateWindow sends WM_PAINT at once, and
  // Proc must already find this object.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ImageChanged();
}

void ImageScrollBox::ImageChanged() {
  if (!hwnd_) return;
  // With no image or an empty one there is no bitmap, and OnPaint then paints the whole client
  // gray.
  bitmap_.reset(image_ && !image_->Empty() ? win::CreateBitmapFromImage(*image_) : nullptr);
  UpdateBars();
  InvalidateRect(hwnd_, nullptr, FALSE);
  // WM_PAINT is sent synchronously here, so the new image is on screen before the call returns.
  UpdateWindow(hwnd_);
}

void ImageScrollBox::UpdateBars() {
  RECT r{};
  GetClientRect(hwnd_, &r);
  const int w = image_ ? image_->Width() : 0, h = image_ ? image_->Height() : 0;
  // Showing one bar can make the other necessary; two rounds settle it.
  for (int round = 0; round < 2; ++round) {
    GetClientRect(hwnd_, &r);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    // The position is held in 0..image minus client: an image 1000 wide in a client 600 wide
    // allows 0..400, so a stored 450 becomes 400.
    scroll_x_ = std::clamp(scroll_x_, 0, std::max<int>(0, w - r.right));
    // When the image fits, range and page are both zero, which hides the bar.
    si.nMax = w > r.right ? w - 1 : 0;
    si.nPage = w > r.right ? static_cast<UINT>(r.right) : 0;
    si.nPos = scroll_x_;
    SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
    scroll_y_ = std::clamp(scroll_y_, 0, std::max<int>(0, h - r.bottom));
    si.nMax = h > r.bottom ? h - 1 : 0;
    si.nPage = h > r.bottom ? static_cast<UINT>(r.bottom) : 0;
    si.nPos = scroll_y_;
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
  }
}

// Targets are clamped here, so Scroll and the wheel may pass positions outside the range.
void ImageScrollBox::ScrollTo(int x, int y) {
  RECT r{};
  GetClientRect(hwnd_, &r);
  const int w = image_ ? image_->Width() : 0, h = image_ ? image_->Height() : 0;
  x = std::clamp(x, 0, std::max<int>(0, w - r.right));
  y = std::clamp(y, 0, std::max<int>(0, h - r.bottom));
  // An unchanged position, such as the wheel turned at the top, repaints nothing.
  if (x == scroll_x_ && y == scroll_y_) return;
  scroll_x_ = x;
  scroll_y_ = y;
  SetScrollPos(hwnd_, SB_HORZ, x, TRUE);
  SetScrollPos(hwnd_, SB_VERT, y, TRUE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void ImageScrollBox::Scroll(int bar, int code) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd_, bar, &si);
  int pos = si.nPos;
  switch (code) {
    case SB_LINELEFT: pos -= kLineStep; break;
    case SB_LINERIGHT: pos += kLineStep; break;
    case SB_PAGELEFT: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGERIGHT: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_LEFT: pos = 0; break;
    // nMax lies past the last valid position; ScrollTo clamps it to image minus client.
    case SB_RIGHT: pos = si.nMax; break;
    default: return;
  }
  if (bar == SB_HORZ) ScrollTo(pos, scroll_y_);
  else ScrollTo(scroll_x_, pos);
}

void ImageScrollBox::OnPaint() {
  win::PaintDC paint(hwnd_);
  HDC dc = paint.get();
  if (!dc) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int w = image_ ? image_->Width() : 0, h = image_ ? image_->Height() : 0;
  // The image at the top-left corner, shifted by the scrolling; gray around it.
  const RECT shown{-scroll_x_, -scroll_y_, w - scroll_x_, h - scroll_y_};
  if (bitmap_) {
    win::MemoryDC memory(dc);
    win::SelectedObject select(memory.get(), bitmap_.get());
    // The copy is as wide as the visible part of the image: an image 800 wide in a 500-wide client
    // at scroll 300 gives shown.right 500, so 500 columns from source x 300.
    BitBlt(dc, 0, 0, std::min<int>(client.right, shown.right), std::min<int>(client.bottom, shown.bottom),
           memory.get(), scroll_x_, scroll_y_, SRCCOPY);
  }
  win::ScopedBrush gray(CreateSolidBrush(kBackground));
  // The right strip runs the full client height, and the strip below spans only under the image,
  // so the corner is filled once.
  const RECT right{std::max<LONG>(shown.right, 0), 0, client.right, client.bottom};
  const RECT below{0, std::max<LONG>(shown.bottom, 0), std::min<LONG>(client.right, std::max<LONG>(shown.right, 0)),
                   client.bottom};
  if (right.left < right.right) FillRect(dc, &right, gray.get());
  if (below.top < below.bottom && below.left < below.right) FillRect(dc, &below, gray.get());
  // Without a bitmap nothing was copied, so the whole client becomes gray.
  if (!bitmap_) FillRect(dc, &client, gray.get());
}

LRESULT ImageScrollBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_SIZE:
      // A new size changes the page sizes and may show or hide a bar, so the bars are set before
      // the repaint.
      UpdateBars();
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(wp));
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(wp));
      return 0;
    case WM_MOUSEWHEEL: {
      // Partial deltas add up until a whole notch: 60 then 90 gives one step and keeps 30;
      // truncating division keeps the remainder's sign. A positive delta scrolls up.
      wheel_rest_ += GET_WHEEL_DELTA_WPARAM(wp);
      const int steps = wheel_rest_ / WHEEL_DELTA;
      wheel_rest_ -= steps * WHEEL_DELTA;
      ScrollTo(scroll_x_, scroll_y_ - steps * 3 * kLineStep);
      return 0;
    }
    default:
      return DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

LRESULT CALLBACK ImageScrollBox::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The pointer set by Attach; zero before Attach and after the destructor.
  auto* self = reinterpret_cast<ImageScrollBox*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) {
    if (msg == WM_PAINT) {
      // Not attached yet: gray.
      win::PaintDC paint(hwnd);
      RECT r{};
      GetClientRect(hwnd, &r);
      win::ScopedBrush gray(CreateSolidBrush(kBackground));
      if (paint.get()) FillRect(paint.get(), &r, gray.get());
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  // Any exception from handling is caught here and turned into the default handling.
  try {
    return self->HandleMessage(msg, wp, lp);
  } catch (...) {
    // Drawing failed (no memory for the DIB): the box stays as it was.
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

}  // namespace ocelot::editor
