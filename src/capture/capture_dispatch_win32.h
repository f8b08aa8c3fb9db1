// The capture dispatch: the hotkey message handler, which runs the grab of the mode and
// then carries out the capture plan of the output mode; and the three mode lists of the
// main window, which store their choice in the settings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "capture/auto_capture_win32.h"
#include "capture/capture_window.h"
#include "capture/region_capture_win32.h"
#include "capture/zoom_capture_win32.h"
#include "commands/command_context.h"
#include "output/print_commands_win32.h"
#include "settings/settings_view.h"

namespace ocelot::capture {

// The commands that take a capture out of the program: the "E-mail" toolbar command and the
// two Office pastes of the main window.
struct CaptureHandOvers {
  std::function<void()> send_email;
  std::function<void()> paste_word;
  std::function<void()> paste_powerpoint;
};

class CaptureDispatch {
 public:
  CaptureDispatch(commands::CommandContext context, CaptureWindow& window, output::PrintCommands& printing,
                  AutoCapture& auto_capture, CaptureHandOvers hand_overs)
      : c_(context),
        window_(window),
        printing_(printing),
        auto_capture_(auto_capture),
        hand_overs_(std::move(hand_overs)) {}

  // WM_HOTKEY. A capture that fails shows its error once; the hotkeys are registered
  // again and the next hotkey is heard, whatever happened.
  void OnHotkey(int id);
  void RegisterHotkeys();
  // The ids the system refused at the last registration (held by another program).
  const std::vector<int>& RefusedHotkeys() const { return refused_hotkeys_; }

  // The main window's mode lists were chosen.
  void cboCapSelectionClick(int index);
  void cboPrintSelectionClick(int index);
  void cboDefaultFormatClick(int index);

 private:
  void CaptureForHotkey(int id);
  void ApplyColourOptions(const settings::Settings& settings);

  commands::CommandContext c_;
  CaptureWindow& window_;            // not owned
  output::PrintCommands& printing_;  // not owned
  AutoCapture& auto_capture_;        // not owned
  CaptureHandOvers hand_overs_;
  bool capture_running_ = false;     // one capture at a time
  std::vector<int> refused_hotkeys_;
  // The two-press grabs, kept from the first press to the second.
  RegionCapture region_;
  ZoomCapture zoom_;
};

}  // namespace ocelot::capture
