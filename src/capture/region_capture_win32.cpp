// "Mouse Selected Region": the marking timer and the grab at the second press.
#include "capture/region_capture_win32.h"

#include "capture/grabs.h"
#include "capture/screen_grab.h"
#include "win/wait.h"

namespace ocelot::capture {

namespace {
constexpr UINT kRegionTimerMs = 700;
// Thread timers carry no data; at most one region capture marks at a time.
RegionCapture* g_marking = nullptr;

HWND WindowUnderMouse() {
  POINT p{};
  // When the cursor cannot be read this gives null, and GrabClientArea then grabs the full screen.
  if (!GetCursorPos(&p)) return nullptr;
  return WindowFromPoint(p);
}

// The desktop and shell windows are not hidden; they are only redrawn.
bool OnlyRepaint(HWND window) { return window == GetDesktopWindow() || window == GetShellWindow(); }
}  // namespace

void RepaintByHidingAndShowing(HWND window) {
  if (!window || !IsWindow(window)) return;
  if (OnlyRepaint(window) || !IsWindowVisible(window)) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    return;
  }
  // Hiding the window and showing it again without activating it makes it repaint, which wipes out
  // the inverted frame.
  ShowWindow(window, SW_HIDE);
  win::PumpMessages();
  ShowWindow(window, SW_SHOWNA);
  win::PumpMessages();
}

void DrawRegionMark(HWND window) {
  RECT r{};
  if (!window || !IsWindow(window) || !GetClientRect(window, &r)) return;
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  MapWindowPoints(window, nullptr, corners, 2);
  HDC screen = GetDC(nullptr);
  if (!screen) return;
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  HGDIOBJ old_pen = SelectObject(screen, pen);
  HGDIOBJ old_brush = SelectObject(screen, GetStockObject(NULL_BRUSH));
  // R2_NOT inverts what lies under the frame, so the frame shows on any background. The frame is
  // inset 2 pixels.
  const int old_rop = SetROP2(screen, R2_NOT);
  Rectangle(screen, corners[0].x + 2, corners[0].y + 2, corners[1].x - 2, corners[1].y - 2);
  SetROP2(screen, old_rop);
  SelectObject(screen, old_brush);
  SelectObject(screen, old_pen);
  DeleteObject(pen);
  ReleaseDC(nullptr, screen);
}

RegionCapture::~RegionCapture() { StopTimer(); }

void RegionCapture::StartTimer() {
  // With no window, SetTimer returns a new id, which OnTimer checks against timer_.
  g_marking = this;
  timer_ = SetTimer(nullptr, 0, kRegionTimerMs, &RegionCapture::OnTimer);
}

void RegionCapture::StopTimer() {
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  if (g_marking == this) g_marking = nullptr;
}

void CALLBACK RegionCapture::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // A tick whose id is not the current timer's is ignored.
  if (g_marking && g_marking->timer_ == id) g_marking->Tick();
}

void RegionCapture::Tick() {
  // The timer is stopped while the window is repainted. ticking_ makes Press ignore a press
  // handled while Unmark pumps messages.
  StopTimer();
  ticking_ = true;
  HWND under = WindowUnderMouse();
  // The mark is redrawn only when the window under the mouse changes.
  if (under != marked_) {
    Unmark();
    marked_ = under;
    DrawRegionMark(marked_);
  }
  ticking_ = false;
  StartTimer();
}

void RegionCapture::Unmark() {
  RepaintByHidingAndShowing(marked_);
  marked_ = nullptr;
}

bool RegionCapture::Press(CaptureHost& host, const GrabOptions& options) {
  if (ticking_) return false;
  if (!Marking()) {
    host.MinimizeApplication();
    marked_ = nullptr;
    StartTimer();
    return false;
  }
  StopTimer();
  Unmark();
  // After the mark is removed, the one-second wait comes before the grab.
  win::WaitSeconds(1);
  GrabClientArea(host, options, WindowUnderMouse());
  return ClipboardHasBitmap();
}

}  // namespace ocelot::capture
