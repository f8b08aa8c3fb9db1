// The scrolling capture: the two ways of finding the end and the overlaps, the marker on
// the screen, the page files and the stitching.
#include "capture/super_scroll.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capture/screen_grab.h"
#include "capture/super_scroll_rules.h"
#include "capture/super_scroll_stitch.h"
#include "common/file_io.h"
#include "common/scope_exit.h"
#include "imaging/codec.h"
#include "win/dib.h"
#include "win/gdi.h"
#include "win/wait.h"
#include "win/wait_cursor.h"

namespace ocelot::capture {

namespace {

constexpr double kComparisonWait = 0.5;  // between the steps of the page comparison
constexpr double kPositionWait = 0.6;    // between the steps of the scroll position way
constexpr int kPageInset = 3;            // the page comparison keeps off the window's edges

// Thrown inside when the captured window goes away; the capture then ends with nothing.
struct WindowGone {};

class ScrollCapture {
 public:
  ScrollCapture(CaptureHost& host, HWND target) : host_(host), target_(target), folder_(host.WorkingFolder()) {}

  bool ByPageComparison();
  bool ByScrollPosition();

 private:
  void CheckWindow() const {
    if (!IsWindow(target_)) throw WindowGone{};
  }
  void Scroll(int code) {
    CheckWindow();
    SendMessageA(target_, WM_VSCROLL, MAKEWPARAM(code, 0), 0);
  }
  void Wait(double seconds) {
    win::WaitSeconds(seconds);
    CheckWindow();
  }
  RECT ClientOnScreen() const;
  imaging::Image Grab(const RECT& r) {
    CheckWindow();
    auto image = GrabScreenImage(r);
    if (!image) throw WindowGone{};
    return std::move(*image);
  }
  void DrawMarker(const RECT& page);
  std::optional<int> ScrollPosition() const;
  // The clean page onto the clipboard and into its page file.
  void SavePage(const imaging::Image& page);
  // The single page of a window that does not scroll, as the result.
  bool SaveResult(const imaging::Image& image);
  bool Stitch(double wait);

  CaptureHost& host_;
  HWND target_;
  std::string folder_;
  int pages_ = 0;
  std::vector<int> overlaps_;
};

RECT ScrollCapture::ClientOnScreen() const {
  RECT r{};
  GetClientRect(target_, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  ClientToScreen(target_, &corners[0]);
  ClientToScreen(target_, &corners[1]);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void ScrollCapture::DrawMarker(const RECT& page) {
  // Not-xor on the screen itself: drawing the same line twice takes it away again.
  win::WindowDC screen(nullptr);
  if (!screen) return;
  win::ScopedPen pen(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  win::SelectedObject keep(screen.get(), pen.get());
  const int old_mode = SetROP2(screen.get(), R2_NOTXORPEN);
  MoveToEx(screen.get(), page.right - 1, page.top, nullptr);
  LineTo(screen.get(), page.right - 1, page.bottom);
  SetROP2(screen.get(), old_mode);
}

std::optional<int> ScrollCapture::ScrollPosition() const {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(target_, SB_VERT, &info)) return std::nullopt;
  return info.nPos;
}

void ScrollCapture::SavePage(const imaging::Image& page) {
  win::PutImageOnClipboard(host_.Owner(), page);
  host_.SetViewImage(imaging::Image{});
  ++pages_;
  imaging::WriteImageFile(ScrollPageFileName(folder_, pages_), page);
}

bool ScrollCapture::SaveResult(const imaging::Image& image) {
  imaging::WriteImageFile(ScrollResultFileName(folder_), image);
  return win::PutImageOnClipboard(host_.Owner(), image);
}

bool ScrollCapture::Stitch(double wait) {
  {
    win::WaitCursor hourglass;
    host_.ShowStatusText("Combining images...");
    StitchScrollPages(folder_, pages_, overlaps_, [wait] { win::WaitSeconds(wait); });
  }
  host_.ShowStatusText("Done");
  win::WaitSeconds(wait);
  return FileExists(ScrollResultFileName(folder_));
}

bool ScrollCapture::ByPageComparison() {
  const double w = kComparisonWait;
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const RECT client = ClientOnScreen();
  // A click near the top right of the page gives the document the keyboard focus.
  const LPARAM click = MAKELPARAM((client.right - client.left) - bar - 2 * kPageInset, kPageInset + 1);
  SendMessageA(target_, WM_LBUTTONDOWN, MK_LBUTTON, click);
  win::PumpMessages();
  SendMessageA(target_, WM_LBUTTONUP, 0, click);
  win::PumpMessages();
  Scroll(SB_TOP);
  Wait(0.6);

  // A horizontal scroll bar at the bottom stays put when the page scrolls.
  const RECT bottom_strip{client.left, client.bottom - bar, client.right, client.bottom};
  const imaging::Image strip_before = Grab(bottom_strip);
  Wait(0.6);
  Scroll(SB_PAGEDOWN);
  win::PumpMessages();
  Wait(0.5);
  const bool horizontal_bar = Grab(bottom_strip) == strip_before;
  Scroll(SB_TOP);
  Wait(0.6);

  const RECT bar_strip{client.right - bar, client.top, client.right, client.bottom};
  imaging::Image previous_bar = Grab(bar_strip);
  Wait(w);

  const RECT page{client.left + kPageInset, client.top + kPageInset, client.right - bar - kPageInset,
                  (horizontal_bar ? client.bottom - bar : client.bottom) - kPageInset};
  if (page.right <= page.left || page.bottom <= page.top) return false;
  const int h = page.bottom - page.top;

  ScrollBudget budget;
  const imaging::Image first = Grab(page);
  bool last = budget.AddPage(h);
  win::PumpMessages();
  DrawMarker(page);
  imaging::Image previous = Grab(page);
  Wait(w);
  SavePage(first);
  Wait(w);

  bool more_pages = false;
  while (!last) {
    Scroll(SB_PAGEDOWN);
    win::PumpMessages();
    Wait(w);
    imaging::Image current_bar = Grab(bar_strip);
    Wait(w);
    if (current_bar == previous_bar) break;  // the thumb did not move: the end
    {
      const imaging::Image scrolled = Grab(page);
      Wait(w);
      const int overlap = PageOverlap(previous, scrolled);
      if (overlap >= h) break;  // nothing new came into view: the end
      overlaps_.push_back(overlap);
    }
    last = budget.AddPage(h);
    more_pages = true;
    // Repainting the client area takes the marker off the screen.
    InvalidateRect(target_, nullptr, TRUE);
    UpdateWindow(target_);
    Wait(w);
    const imaging::Image clean = Grab(page);
    win::PumpMessages();
    win::PumpMessages();
    DrawMarker(page);
    win::PumpMessages();
    previous = Grab(page);
    win::PumpMessages();
    win::PumpMessages();
    SavePage(clean);
    Wait(w);
    previous_bar = std::move(current_bar);
  }
  // Takes off whatever marker is left.
  InvalidateRect(nullptr, nullptr, TRUE);
  win::PumpMessages();

  if (!more_pages) {
    // One page: the page area down to the window's bottom edge, without stitching.
    RemoveScrollFiles(folder_, false);
    RECT whole = page;
    whole.bottom = std::min<LONG>(whole.bottom + bar, client.bottom);
    return SaveResult(Grab(whole));
  }
  return Stitch(w);
}

bool ScrollCapture::ByScrollPosition() {
  const double w = kPositionWait;
  const RECT page = ClientOnScreen();
  if (page.right <= page.left || page.bottom <= page.top) return false;
  const int h = page.bottom - page.top;
  Scroll(SB_TOP);
  Wait(w);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  // Some systems do not give another program's scroll information; the pages themselves
  // then tell whether the window moved.
  const bool readable = GetScrollInfo(target_, SB_VERT, &info) != 0;
  std::optional<imaging::Image> top_page;
  if (!readable) top_page = Grab(page);
  Scroll(SB_PAGEDOWN);
  win::PumpMessages();
  bool scrolls = false;
  if (readable) {
    const std::optional<int> after = ScrollPosition();
    scrolls = after && *after != info.nPos;
  } else {
    Wait(w);
    scrolls = !(Grab(page) == *top_page);
    top_page.reset();
  }
  if (!scrolls) {
    // The window does not scroll (or ignores the messages): its client area is the result.
    Scroll(SB_TOP);
    win::PumpMessages();
    Wait(w);
    return SaveResult(Grab(page));
  }
  // The highest position the thumb can reach, read once, so a range that keeps growing
  // cannot hold the capture (the budget and the page cap bound it too).
  const int last_position = info.nMax - std::max<int>(static_cast<int>(info.nPage), 1) + 1;
  Scroll(SB_TOP);
  win::PumpMessages();
  Wait(w);

  ScrollBudget budget;
  const imaging::Image first = Grab(page);
  bool last = budget.AddPage(h);
  win::PumpMessages();
  win::PutImageOnClipboard(host_.Owner(), first);
  DrawMarker(page);
  imaging::Image previous = Grab(page);
  Wait(w);
  SavePage(first);
  Wait(w);

  int position = readable ? ScrollPosition().value_or(0) : 0;
  while (!last) {
    Scroll(SB_PAGEDOWN);
    win::PumpMessages();
    Wait(w);
    const std::optional<int> now = readable ? ScrollPosition() : std::nullopt;
    win::PumpMessages();
    if (now) {
      if (*now == position) break;  // the window stopped scrolling
      position = *now;
    }
    {
      const imaging::Image scrolled = Grab(page);
      Wait(w);
      const int overlap = PageOverlap(previous, scrolled);
      if (overlap >= h) break;  // nothing new came into view: the end
      overlaps_.push_back(overlap);
    }
    last = budget.AddPage(h);
    // Repainting the client area takes the marker off the screen.
    InvalidateRect(target_, nullptr, TRUE);
    UpdateWindow(target_);
    Wait(w);
    SavePage(Grab(page));
    Wait(w);
    if (now && position >= last_position) break;
    DrawMarker(page);
    previous = Grab(page);
  }
  InvalidateRect(nullptr, nullptr, TRUE);
  win::PumpMessages();
  return Stitch(w);
}

// The window under the mouse pointer (for a browser, its document pane).
HWND WindowUnderPointer() {
  POINT p{};
  GetCursorPos(&p);
  return WindowFromPoint(p);
}

}  // namespace

bool RunSuperScroll(CaptureHost& host, int browser_kind) {
  const std::string folder = host.WorkingFolder();
  // Leftovers of a capture that was killed are not taken for pages of this one.
  RemoveScrollFiles(folder, true);
  HWND target = WindowUnderPointer();
  if (!target || target == host.Owner()) return false;

  host.IgnoreTrayClicks(true);
  bool succeeded = false;
  ScopeExit restore([&] {
    host.IgnoreTrayClicks(false);
    RemoveScrollFiles(folder, !succeeded);
    if (!succeeded) win::EmptyTheClipboard(host.Owner());
  });
  ScrollCapture capture(host, target);
  try {
    succeeded = browser_kind == 1 ? capture.ByPageComparison() : capture.ByScrollPosition();
  } catch (const WindowGone&) {
    InvalidateRect(nullptr, nullptr, TRUE);
    succeeded = false;
  }
  return succeeded && ClipboardHasBitmap();
}

}  // namespace ocelot::capture
