// The grabs of modes 0 to 7 and 11.
#include "capture/grabs.h"

#include "capture/frm_blank.h"
#include "capture/frm_draw_circle.h"
#include "capture/frm_draw_rect.h"
#include "capture/repeat_rect.h"
#include "capture/screen_grab.h"
#include "capture/super_scroll.h"
#include "win/dib.h"
#include "win/wait.h"

namespace ocelot::capture {

namespace {
// A rectangle counts only with a positive width and height; {10, 10, 10, 50} has width 0, so the
// callers fall back to the full screen.
bool Readable(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

// The foreground window's rectangle with its frame, or the full screen when it cannot be
// read (no window, or an empty rectangle such as a minimized window's).
RECT ActiveWindowRect(HWND foreground) {
  RECT r{};
  // IsWindow is checked before GetWindowRect, and a handle that fails any test, or gives an empty
  // rectangle, falls through to the full screen.
  if (foreground && IsWindow(foreground) && GetWindowRect(foreground, &r) && Readable(r)) return r;
  return FullScreenRect();
}

// The foreground window's client area in screen coordinates, or the full screen.
RECT ActiveClientRect(HWND foreground) {
  RECT r{};
  if (foreground && IsWindow(foreground) && GetClientRect(foreground, &r) && Readable(r)) {
    // GetClientRect gives the client area with its origin at 0,0, so both corners are converted: a
    // client area of 0,0,800,600 whose origin sits at 100,50 on screen becomes 100,50,900,650.
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    if (ClientToScreen(foreground, &corners[0]) && ClientToScreen(foreground, &corners[1]))
      return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  return FullScreenRect();
}

// Modes 0, 1 and 2: the pointer if asked, the grab onto the clipboard and into the view,
// and the screen repainted.
void GrabPlainRect(CaptureHost& host, const GrabOptions& options, RECT (*which)(HWND)) {
  // The pointer is drawn before the grab so that it shows in the image, and RepaintScreen gets the
  // same flag afterwards.
  if (options.include_mouse_cursor) DrawMousePointer();
  const RECT rect = which(options.foreground);
  // A failed grab leaves the clipboard as it was, but the view is still loaded from the same
  // rectangle.
  if (auto grab = GrabScreenImage(rect)) win::PutImageOnClipboard(host.Owner(), *grab);
  LoadCaptureIntoView(host, rect);
  RepaintScreen(options.include_mouse_cursor);
}

// Fits the RECT(*)(HWND) shape that GrabPlainRect takes, and ignores the window.
RECT FullScreenOf(HWND) { return FullScreenRect(); }

bool RunTwoPress(TwoPressGrab* grab, CaptureHost& host, const GrabOptions& options) {
  // A two-press grab that is not set in the options counts as not run, so modes 7 and 11 then give
  // false.
  return grab && grab->Press(host, options);
}

// The clipboard's picture into the view without its border, and back onto the clipboard.
void TrimmedIntoViewAndClipboard(CaptureHost& host) {
  // A cancelled overlay that leaves no bitmap on the clipboard leaves the view untouched.
  if (!ClipboardHasBitmap()) return;
  auto image = win::ImageFromClipboard(host.Owner());
  if (!image) return;
  host.SetViewImage(std::move(*image));
  TrimBorder(host);
  // Pending messages are handled after the trim, before the view's image goes back onto the
  // clipboard.
  win::PumpMessages();
  win::PutImageOnClipboard(host.Owner(), host.ViewImage());
}

void GrabDrawnRect(CaptureHost& host) {
  // The whole screen goes onto the clipboard before the overlay opens; TrimmedIntoViewAndClipboard
  // later takes whatever the clipboard then holds.
  if (auto screen = GrabScreenImage(FullScreenRect())) win::PutImageOnClipboard(host.Owner(), *screen);
  {
    // The braces end the overlay's life once ShowModal returns, before the program is minimized
    // and the clipboard is read.
    TfrmDrawRect overlay(host.Owner(), host.WorkingFolder());
    overlay.ShowModal();
  }
  host.MinimizeApplication();
  TrimmedIntoViewAndClipboard(host);
}

void GrabRepeatRect(CaptureHost& host) {
  if (RepeatRectExists(host.WorkingFolder())) {
    // ReadRepeatRect throws before anything is grabbed. An empty normalized rectangle clears the
    // clipboard, so RunGrab then gives false.
    const ScreenRect remembered = ReadRepeatRect(host.WorkingFolder());
    const ScreenRect r = NormalizeRect(remembered.left, remembered.top, remembered.right, remembered.bottom);
    if (r.Empty()) {
      win::EmptyTheClipboard(host.Owner());
      return;
    }
    // The view is loaded from the rectangle first; the trimming step below then reloads the view
    // from the clipboard.
    LoadCaptureIntoView(host, ToRECT(r));
    if (auto grab = GrabScreenImage(ToRECT(r))) win::PutImageOnClipboard(host.Owner(), *grab);
  } else {
    {
      // With no remembered rectangle, the TfrmBlank overlay takes the selection instead.
      TfrmBlank overlay(host.Owner(), host.WorkingFolder());
      overlay.ShowModal();
    }
    host.MinimizeApplication();
  }
  TrimmedIntoViewAndClipboard(host);
}

void RunCircleOverlay(CaptureHost& host) {
  {
    TfrmDrawCircle overlay(host.Owner(), host.WorkingFolder());
    overlay.ShowModal();
  }
  host.MinimizeApplication();
}

void GrabDrawnCircle(CaptureHost& host) {
  RunCircleOverlay(host);
  // Unlike the repeat variant, the drawn circle goes into the view without a trim.
  if (ClipboardHasBitmap()) LoadClipboardIntoView(host);
}

void GrabRepeatCircle(CaptureHost& host) {
  if (RepeatRectExists(host.WorkingFolder())) {
    const ScreenRect remembered = ReadRepeatRect(host.WorkingFolder());
    const ScreenRect r = NormalizeRect(remembered.left, remembered.top, remembered.right, remembered.bottom);
    // The bitmap has the remembered size; when it cannot be made, the clipboard is cleared, so the
    // mode gives false.
    auto grab = CreateGrabBitmap(r.Width(), r.Height());
    if (!grab) {
      win::EmptyTheClipboard(host.Owner());
      return;
    }
    GrabScreenRect(grab.get(), ToRECT(r));
    // Only a cut-out that was made reaches the clipboard.
    if (auto cut = EllipseCutOut(grab.get(), r.Width(), r.Height()))
      win::PutImageOnClipboard(host.Owner(), *cut);
    win::PumpMessages();
  } else {
    RunCircleOverlay(host);
  }
  TrimmedIntoViewAndClipboard(host);
}
}  // namespace

void GrabClientArea(CaptureHost& host, const GrabOptions& options, HWND window) {
  // The options are copied so that only this grab reads `window` as the foreground window.
  GrabOptions of_window = options;
  of_window.foreground = window;
  GrabPlainRect(host, of_window, &ActiveClientRect);
}

bool RunGrab(int mode, CaptureHost& host, const GrabOptions& options) {
  // The auto-capture refusals come before the switch, so refused modes touch nothing.
  if (options.auto_capture) {
    if (mode == 3 || mode == 5 || mode == 6 || mode == 7 || mode == 11 || mode == 12) return false;
    if (mode == 4 && !RepeatRectExists(host.WorkingFolder())) return false;
  }
  switch (mode) {
    case 0: GrabPlainRect(host, options, &FullScreenOf); break;
    case 1: GrabPlainRect(host, options, &ActiveWindowRect); break;
    case 2: GrabPlainRect(host, options, &ActiveClientRect); break;
    case 3: GrabDrawnRect(host); break;
    case 4: GrabRepeatRect(host); break;
    case 5: GrabDrawnCircle(host); break;
    case 6: GrabRepeatCircle(host); break;
    case 7: if (!RunTwoPress(options.region, host, options)) return false; break;
    case 11: if (!RunTwoPress(options.zoom, host, options)) return false; break;
    // SuperScroll gives its own result rather than the clipboard test below.
    case 12: return RunSuperScroll(host, options.browser_kind);
    default: return false;
  }
  // The result is whether the clipboard holds any bitmap, which may be one that was already there.
  return ClipboardHasBitmap();
}

}  // namespace ocelot::capture
