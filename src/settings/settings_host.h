// SettingsHost: what the settings dialogs need of the main window, implemented by it.
#pragma once

#include <windows.h>

#include <vector>

namespace ocelot::settings {

class SettingsHost {
 public:
  virtual ~SettingsHost() = default;
  virtual HWND Owner() const = 0;
  // Unregisters every capture hotkey and registers them again from the stored values.
  virtual void ReregisterHotkeys() = 0;
  // The hotkey ids the system refused at the last registration (another program holds
  // the combination).
  virtual std::vector<int> RefusedHotkeys() const = 0;
  // Re-reads the settings into the main window: the three lists, the hotkeys, the current
  // save folder.
  virtual void ApplySettings() = 0;
  // The working folder has just moved: the selected capture mode is stored into the new
  // folder's record, then the settings are applied from there.
  virtual void WorkingFolderChanged() = 0;
};

}  // namespace ocelot::settings
