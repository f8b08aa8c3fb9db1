// The capture dispatch: the hotkey message handler and the mode lists.
#include "capture/capture_dispatch_win32.h"

#include <windows.h>
#include <mmsystem.h>

#include <exception>

#include "capture/browser_url.h"
#include "capture/capture_modes.h"
#include "capture/capture_plan.h"
#include "capture/frm_messages.h"
#include "capture/grabs.h"
#include "capture/hotkey_registration.h"
#include "capture/hotkeys.h"
#include "capture/super_scroll_rules.h"
#include "capture/super_scroll_stitch.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/scope_exit.h"
#include "imaging/adjust.h"
#include "imaging/codec.h"
#include "output/capture_file.h"
#include "output/image_formats.h"
#include "output/show_image.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"
#include "win/dib.h"
#include "win/system_info.h"
#include "win/wait.h"

namespace ocelot::capture {

namespace {
// The warning comes at every hotkey capture once the session holds this many images or more, not
// only the first time.
constexpr std::size_t kImagesWarningCount = 200;
}  // namespace

void CaptureDispatch::RegisterHotkeys() {
  // Keeps the ids the system refused for RefusedHotkeys; each call replaces the previous list.
  refused_hotkeys_ = RegisterCaptureHotkeys(c_.window.Owner(), settings::WorkingFolder());
}

void CaptureDispatch::cboCapSelectionClick(int index) {
  // An index with no mode does nothing, so the stored settings stay as they were.
  const auto mode = settings::CaptureModeOf(index);
  if (!mode) return;
  settings::ChangeSettings(settings::WorkingFolder(), [&](settings::SettingsRecord& r) { settings::SetCaptureMode(r, *mode); });
  // The automatic capture is told of the new mode only after the mode is stored; choosing Zoom
  // Capture also brings up the zoom information.
  auto_capture_.StopForMode(*mode);
  if (*mode == settings::CaptureMode::ZoomCapture) zoom_.ShowInformationOnce(c_.window.Owner(), settings::WorkingFolder());
}

void CaptureDispatch::cboPrintSelectionClick(int index) {
  const auto mode = settings::OutputModeOf(index);
  if (!mode) return;
  settings::ChangeSettings(settings::WorkingFolder(), [&](settings::SettingsRecord& r) { settings::SetOutputMode(r, *mode); });
}

void CaptureDispatch::cboDefaultFormatClick(int index) {
  const auto format = settings::ImageFormatOf(index);
  if (!format) return;
  settings::ChangeSettings(settings::WorkingFolder(),
                           [&](settings::SettingsRecord& r) { settings::SetCaptureFormat(r, *format); });
}

void CaptureDispatch::ApplyColourOptions(const settings::Settings& settings) {
  session::Session& s = c_.session;
  // Each transform first makes the current image the backup. With both options on, the backup is
  // the gray image and the current image is its negative, and the clipboard ends with that last
  // result.
  if (settings.gray_scale) {
    s.SetBackup(s.Current());
    s.SetCurrent(imaging::Grayscale(s.Current()));
    win::PumpMessages();
    win::PutImageOnClipboard(c_.window.Owner(), s.Current());
  }
  if (settings.negative) {
    s.SetBackup(s.Current());
    s.SetCurrent(imaging::Invert(s.Current()));
    win::PumpMessages();
    win::PutImageOnClipboard(c_.window.Owner(), s.Current());
  }
}

void CaptureDispatch::OnHotkey(int id) {
  if (capture_running_) return;
  // One capture at a time; whatever ends it, the next hotkey is heard again.
  capture_running_ = true;
  // The flag is reset however the function ends, by return or by exception.
  ScopeExit running([this] { capture_running_ = false; });
  if (c_.session.ViewerOpen()) {
    // Over the viewer, the window the user works in; a second hotkey meanwhile finds the
    // capture running and does nothing.
    HWND owner = GetLastActivePopup(c_.window.Owner());
    // GetLastActivePopup gives the main window itself when it has no pop-up.
    if (!owner || !IsWindowEnabled(owner)) owner = nullptr;  // closing it must not enable a disabled window
    TfrmMessages().Run(owner, kViewerOpenMessage);
    return;
  }
  // The running guard is still set while the error box shows, so hotkeys pressed then are ignored.
  std::string failure;
  // Only std::exception is caught. The message waits until CaptureForHotkey has returned and its
  // guards have put the hotkeys back.
  try {
    CaptureForHotkey(id);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Shown once the hotkeys are back, so a failed capture never stops the next one.
  if (!failure.empty()) c_.window.Error(failure);
}

void CaptureDispatch::CaptureForHotkey(int id) {
  const std::string& folder = settings::WorkingFolder();
  // The settings are created if missing before the record is read.
  settings::EnsureSettings(folder);
  auto record = settings::ReadTypedSettings(folder);
  const auto mode = HotkeyToCaptureMode(id, record.capture_mode);
  session::Session& s = c_.session;
  // A hotkey with no capture mode only resets the view to 100%. In Print Only mode it also empties
  // the current image.
  if (!mode) {
    window_.SelectZoom100();
    if (record.output_mode == settings::OutputMode::PrintOnly) s.ClearCurrent();
    return;
  }
  // The console modes capture through the clipboard, never by a hotkey.
  if (IsDosMode(record.capture_mode)) return;

  if (s.Size() >= kImagesWarningCount)
    c_.window.Message(
                     "You have 200 or more images in memory. We recommend you do the following:\r"
                     "1. Save your images.\r2. Shut down Ocelot and start a new session.\r"
                     "This allows other programs to share resources.",
                     "Warning", MB_OK | MB_ICONWARNING);

  // The program minimises and the message queue runs for a second around the wait, so the
  // foreground window read next is the user's window.
  window_.MinimizeApplication();
  win::PumpMessages();
  win::WaitSeconds(1);
  win::PumpMessages();
  HWND foreground = GetForegroundWindow();
  win::PumpMessages();
  // The hotkeys stay unregistered during the grab, and the guard registers them again on every
  // exit, including an exception. The guards run in reverse order: scroll files, then the URL,
  // then the hotkeys.
  UnregisterCaptureHotkeys(c_.window.Owner());
  ScopeExit hotkeys_back([this] { RegisterHotkeys(); });
  ScopeExit url_used([&s] { s.SetCaptureUrl(""); });

  int browser_kind = 0;
  // The address is read from the foreground window before the grab; the same call sets
  // browser_kind.
  s.SetCaptureUrl(ReadBrowserUrl(foreground, browser_kind));

  GrabOptions options;
  options.include_mouse_cursor = record.include_mouse_cursor;
  options.auto_capture = auto_capture_.Running();
  options.foreground = foreground;
  options.region = &region_;
  options.zoom = &zoom_;
  options.browser_kind = browser_kind;
  const bool super_scroll = *mode == settings::CaptureMode::SuperScroll;
  // Whatever ends a scrolling capture, none of its files stays in the working folder.
  ScopeExit scroll_files([&] {
    if (super_scroll) RemoveScrollFiles(folder, true);
  });
  // A grab that gives false, such as the first press of a two-press grab, ends here, and the
  // guards still clean up.
  if (!RunGrab(settings::StoredValue(*mode), window_, options)) return;
  // The stitched scrolling image is shown in the view for two seconds, then its file is deleted.
  if (super_scroll && FileExists(ScrollResultFileName(folder))) {
    window_.SetViewImage(imaging::ReadImageFile(ScrollResultFileName(folder)));
    win::WaitSeconds(2);
    RemoveFile(ScrollResultFileName(folder));
  }

  win::PumpMessages();
  // The settings are read again so the plan follows the values stored when the grab finished.
  record = settings::ReadTypedSettings(folder);
  const CapturePlan plan = PlanCapture(record.output_mode, super_scroll);
  if (plan.colour_options) ApplyColourOptions(record);
  if (plan.write_session_file) {
    const long long colours = output::ScreenColorCount(win::DisplayColourBits(), 1);
    std::string path;
    if (plan.to_save_folder) {
      // An empty save folder becomes "c:\\". One trailing backslash is dropped unless the folder
      // is a single character, so "d:\\pics\\" gives "d:\\pics" and the default "c:\\" gives "c:".
      std::string save_folder = record.default_save_folder;
      if (save_folder.empty()) save_folder = "c:\\";
      if (save_folder.size() > 1 && save_folder.back() == '\\') save_folder.pop_back();
      path = output::NextPicName(save_folder, record.capture_format);
    }
    output::WriteCaptureFile(s, folder, record.capture_format, path, true, colours);
    // WriteCaptureFile appended the new entry, so the last index is the one that gets the disk
    // glyph.
    if (plan.to_save_folder) s.SetMark(s.Size() - 1, session::SessionMark::Disk);
    if (plan.show_written_file) output::ShowImageFile(s, s.At(s.Size() - 1).path);
  }
  if (plan.print) printing_.PrintAfterCapture(false);
  if (plan.send_email && !s.Empty()) {
    // The new line alone is selected so the E-mail command sends only this capture.
    c_.selection.SelectOnly(s.Size() - 1);
    hand_overs_.send_email();
  }
  // The paste empties the view when it succeeds; a failure leaves the capture on the clipboard.
  if (plan.paste_word) hand_overs_.paste_word();
  if (plan.paste_powerpoint) hand_overs_.paste_powerpoint();

  win::PumpMessages();
  // The hotkeys come back here, before the new line is selected, the foreground window is restored
  // and the sound plays.
  hotkeys_back.RunNow();
  if (plan.select_new_line && !s.Empty()) {
    c_.selection.SelectOnly(s.Size() - 1);
    output::ShowImageInfo(s, s.At(s.Size() - 1).path);
  }
  win::PumpMessages();
  // The window that was in front at the hotkey gets the focus back if it still exists.
  if (foreground && IsWindow(foreground)) SetForegroundWindow(foreground);
  window_.SelectZoom100();
  if (!record.turn_off_sound)
    PlaySoundA("SNAPSHOT", GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
  if (plan.print_pages_at_end) printing_.PrintAfterCapture(true);
  if (plan.clear_view_at_end) s.ClearCurrent();
  // The main window shows itself again only when the tray password is off.
  if (record.show_after_capture && !record.tray_password) {
    win::PumpMessages();
    Sleep(100);
    window_.ShowMainWindow();
  }
}

}  // namespace ocelot::capture
