// "Zoom Capture": the two presses around the magnifier.
#include "capture/zoom_capture_win32.h"

#include "capture/frm_zoom_info.h"
#include "capture/screen_grab.h"
#include "win/dib.h"
#include "win/wait.h"

namespace ocelot::capture {

// Closing here gives the Alt+F4 hotkey back and closes the magnifier when the object goes away
// between the two presses.
ZoomCapture::~ZoomCapture() { CloseMagnifier(); }

// Unregisters only when registration succeeded, so a null hotkey_owner_ means there is nothing to
// undo; both members are cleared, so a second call does nothing.
void ZoomCapture::CloseMagnifier() {
  if (hotkey_owner_) UnregisterHotKey(hotkey_owner_, kAltF4HotkeyId);
  hotkey_owner_ = nullptr;
  if (zoom_) zoom_->Close();
  zoom_.reset();
}

bool ZoomCapture::Press(CaptureHost& host, const GrabOptions& options) {
  if (!zoom_) {
    // If registration fails, the magnifier still opens and hotkey_owner_ stays null, so
    // CloseMagnifier will not unregister anything.
    if (RegisterHotKey(host.Owner(), kAltF4HotkeyId, MOD_ALT, VK_F4)) hotkey_owner_ = host.Owner();
    zoom_ = std::make_unique<TfrmZoom>(host.WorkingFolder());
    if (!zoom_->hwnd()) {
      CloseMagnifier();
      return false;
    }
    // The first press always returns false, even when the magnifier opened; only the second press
    // can report a capture.
    if (options.foreground && IsWindow(options.foreground)) SetForegroundWindow(options.foreground);
    return false;
  }
  const imaging::Image seen = zoom_->SeenPicture();
  const bool on_clipboard = !seen.Empty() && win::PutImageOnClipboard(host.Owner(), seen);
  CloseMagnifier();
  if (!on_clipboard || !ClipboardHasBitmap()) return false;
  LoadClipboardIntoView(host);
  return true;
}

void ZoomCapture::ShowInformationOnce(HWND owner, const std::string& working_folder) const {
  if (zoom_) return;
  TfrmZoomInfo(working_folder).RunUnlessSuppressed(owner);
}

}  // namespace ocelot::capture
