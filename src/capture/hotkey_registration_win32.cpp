// Capture hotkeys through RegisterHotKey.
#include "capture/hotkey_registration.h"

#include "capture/hotkeys.h"
#include "common/file_io.h"
#include "settings/hotkey_values.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"

namespace ocelot::capture {

std::vector<int> RegisterCaptureHotkeys(HWND window, const std::string& working_folder) {
  std::vector<int> refused;
  // Earlier registrations are removed first, so a key whose value is now unusable stays
  // unregistered.
  UnregisterCaptureHotkeys(window);
  // Print Screen is registered with no modifiers, whatever the settings say.
  if (!RegisterHotKey(window, kPrintScreenHotkeyId, 0, settings::kVkPrintScreen)) refused.push_back(kPrintScreenHotkeyId);
  // When hotkeys are disabled or the INI file is missing, only Print Screen is tried.
  if (!settings::ReadTypedSettings(working_folder).hotkeys_enabled || !FileExists(settings::IniPath())) return refused;
  for (const auto& slot : settings::kHotkeySlots) {
    const settings::HotkeyValue value = settings::ParseHotkeyValue(
        settings::ReadIniString(settings::kCaptureSection, slot.ini_key, settings::kDefaultHotkeyValue));
    // A value that is not Registrable is skipped silently; only a RegisterHotKey call that fails
    // adds its id to the list.
    if (value.Registrable() && !RegisterHotKey(window, slot.id, value.modifiers, value.key)) refused.push_back(slot.id);
  }
  return refused;
}

void UnregisterCaptureHotkeys(HWND window) {
  UnregisterHotKey(window, kPrintScreenHotkeyId);
  UnregisterHotKey(window, kGlobalHotkeyId);
  // Id 106 lies outside this range and is not removed here.
  for (int id = kFirstUnregisteredRangeId; id <= kLastUnregisteredRangeId; ++id) UnregisterHotKey(window, id);
}

}  // namespace ocelot::capture
