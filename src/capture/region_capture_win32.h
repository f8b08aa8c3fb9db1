// "Mouse Selected Region": the first press starts a 700 ms timer that marks the client area
// of the window under the mouse with an inverted frame; the second press removes the mark
// and grabs the client area of the window then under the mouse.
#pragma once

#include <windows.h>

#include "capture/capture_host.h"

namespace ocelot::capture {

class RegionCapture : public TwoPressGrab {
 public:
  RegionCapture() = default;
  ~RegionCapture() override;
  RegionCapture(const RegionCapture&) = delete;
  RegionCapture& operator=(const RegionCapture&) = delete;

  // First press: the program minimized, the timer started, false. Second press (timer on):
  // the mark removed, the grab; true when the clipboard holds it.
  bool Press(CaptureHost& host, const GrabOptions& options) override;
  bool Marking() const { return timer_ != 0; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
  void Tick();
  void StartTimer();
  void StopTimer();
  void Unmark();

  UINT_PTR timer_ = 0;
  HWND marked_ = nullptr;
  bool ticking_ = false;
};

// Hides and shows the window again (without activating it) so it repaints; the desktop is
// only repainted.
void RepaintByHidingAndShowing(HWND window);
// The inverted frame, 2 pixels wide, inside the client area of the window.
void DrawRegionMark(HWND window);

}  // namespace ocelot::capture
