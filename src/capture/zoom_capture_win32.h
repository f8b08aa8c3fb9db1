// "Zoom Capture": the first press opens the magnifier (and takes Alt+F4 as hotkey 106 so
// it cannot be closed by it); the second captures what the magnifier shows and closes it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "capture/capture_host.h"
#include "capture/frm_zoom.h"

namespace ocelot::capture {

inline constexpr int kAltF4HotkeyId = 106;

class ZoomCapture : public TwoPressGrab {
 public:
  ZoomCapture() = default;
  ~ZoomCapture() override;
  ZoomCapture(const ZoomCapture&) = delete;
  ZoomCapture& operator=(const ZoomCapture&) = delete;

  // First press: the magnifier opened, the previous foreground window active again, false.
  // Second press: its picture on the clipboard and in the view, the magnifier closed;
  // true when the clipboard holds the picture.
  bool Press(CaptureHost& host, const GrabOptions& options) override;
  bool Open() const { return zoom_ != nullptr; }

  // "Zoom Capture" chosen in the list: the information, unless "show1.dat" exists or the
  // magnifier is open.
  void ShowInformationOnce(HWND owner, const std::string& working_folder) const;

 private:
  void CloseMagnifier();

  std::unique_ptr<TfrmZoom> zoom_;
  HWND hotkey_owner_ = nullptr;  // the window hotkey 106 is registered on
};

}  // namespace ocelot::capture
