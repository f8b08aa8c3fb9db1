// The capture hotkeys: the fixed ids and the capture mode each id starts. The stored
// values and their "CAPTURE" keys are the settings' (settings/hotkey_values.h).
#pragma once

#include <array>
#include <optional>

#include "settings/setting_enums.h"

namespace ocelot::capture {

inline constexpr int kPrintScreenHotkeyId = 101;  // always registered, runs the selected mode
inline constexpr int kGlobalHotkeyId = 119;       // "GLOBALHOTKEYS", runs the selected mode
inline constexpr int kZoomCloseHotkeyId = 106;    // Alt+F4 while the zoom window is open; no mode

// The mode a configurable hotkey runs (nothing: the mode selected in the main window).
struct HotkeyMode {
  int id;
  std::optional<settings::CaptureMode> capture_mode;
};

// One row per configurable hotkey, in the order of settings::kHotkeySlots.
inline constexpr std::array<HotkeyMode, 11> kHotkeyModes{{
    {119, std::nullopt},
    {107, settings::CaptureMode::FullScreen},
    {108, settings::CaptureMode::ActiveWindow},
    {109, settings::CaptureMode::ActiveWindowClientArea},
    {110, settings::CaptureMode::MouseSelectedRegion},
    {111, settings::CaptureMode::UserDefinedRectangle},
    {112, settings::CaptureMode::UserDefinedRectangleWithRepeat},
    {113, settings::CaptureMode::UserDefinedCircle},
    {114, settings::CaptureMode::UserDefinedCircleWithRepeat},
    {115, settings::CaptureMode::ZoomCapture},
    {116, settings::CaptureMode::SuperScroll},
}};

// The ids UnregisterCaptureHotkeys removes: 101, 119 and 107 to 118.
inline constexpr int kFirstUnregisteredRangeId = 107;
inline constexpr int kLastUnregisteredRangeId = 118;

// The capture mode a hotkey runs: ids 101 and 119 the selected mode, the ids of the table
// their fixed mode; any other id (106 among them) no mode.
std::optional<settings::CaptureMode> HotkeyToCaptureMode(int id, settings::CaptureMode selected_mode);
// The same in stored numbers; the selected number is passed on as it is.
std::optional<int> HotkeyToCaptureMode(int id, int selected_mode);

}  // namespace ocelot::capture
