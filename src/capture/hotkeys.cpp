// The hotkey-to-mode table.
#include "capture/hotkeys.h"

namespace ocelot::capture {

namespace {
// The table's row for an id; nothing for Print Screen and for ids without a mode.
const HotkeyMode* EntryOf(int id) {
  for (const auto& entry : kHotkeyModes)
    if (entry.id == id) return &entry;
  return nullptr;
}
}  // namespace

std::optional<settings::CaptureMode> HotkeyToCaptureMode(int id, settings::CaptureMode selected_mode) {
  if (id == kPrintScreenHotkeyId) return selected_mode;
  const HotkeyMode* entry = EntryOf(id);
  if (!entry) return std::nullopt;
  return entry->capture_mode.value_or(selected_mode);
}

std::optional<int> HotkeyToCaptureMode(int id, int selected_mode) {
  if (id == kPrintScreenHotkeyId) return selected_mode;
  const HotkeyMode* entry = EntryOf(id);
  if (!entry) return std::nullopt;
  return entry->capture_mode ? settings::StoredValue(*entry->capture_mode) : selected_mode;
}

}  // namespace ocelot::capture
