// The stored hotkeys: the "CAPTURE" keys of "OCL.INI" with their hotkey ids, the key
// names of the key lists, and the reading and writing of a value such as "1,0,1,F9".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ocelot::settings {

inline constexpr char kCaptureSection[] = "CAPTURE";
inline constexpr char kDefaultHotkeyValue[] = "0,0,0,0";

inline constexpr unsigned kVkPrintScreen = 0x2C;
// RegisterHotKey's modifier bits, spelled out so this file needs no <windows.h>.
inline constexpr unsigned kModAlt = 0x0001;
inline constexpr unsigned kModControl = 0x0002;
inline constexpr unsigned kModShift = 0x0004;

// One configurable hotkey: the id it is registered with and its key in "CAPTURE".
struct HotkeySlot {
  int id;
  const char* ini_key;
};

// In the order they are registered and saved.
inline constexpr std::array<HotkeySlot, 11> kHotkeySlots{{
    {119, "GLOBALHOTKEYS"},
    {107, "FULLSCREEN"},
    {108, "ACTIVEWINDOW"},
    {109, "ACTIVEWINDOWCLIENT"},
    {110, "MOUSESELECTEDREGION"},
    {111, "UDRECTANGLE"},
    {112, "REPEATRECT"},
    {113, "CIRCLE"},
    {114, "REPEATCIRCLE"},
    {115, "ZOOMCAPTURE"},
    {116, "WEBSCROLLER"},
}};

// The entries of every key list, in order; the first stands for Print Screen.
inline constexpr char kPrintScreenKeyName[] = "PRTSCR";
inline constexpr std::array<const char*, 39> kHotkeyKeyNames{{
    kPrintScreenKeyName, "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z",
}};

// "F1".."F12" give 0x70..0x7B and "A".."Z" 0x41..0x5A, without regard to case; any other
// name gives 0.
unsigned VirtualKeyFromName(std::string_view name);

// A value as it is registered.
struct HotkeyValue {
  unsigned modifiers = 0;  // kModControl | kModAlt | kModShift
  unsigned key = 0;        // virtual key; 0 when the name is unknown
  // Registered only with a real key that is not Print Screen.
  bool Registrable() const { return key != 0 && key != kVkPrintScreen; }
  friend bool operator==(const HotkeyValue&, const HotkeyValue&) = default;
};

// Four comma-separated fields: Ctrl, Alt, Shift ("1" adds the modifier) and the key
// ("0" is Print Screen, otherwise a key name). Blanks around a field are ignored. A
// modifier field other than "1" (a number or not) adds nothing. A value of fewer than
// four fields has no key field, which reads as "0" (Print Screen), so it registers
// nothing; fields after the fourth are ignored.
HotkeyValue ParseHotkeyValue(std::string_view value);

// A value as the hotkey dialog shows it: a modifier is checked when its field is a
// non-zero integer; key is the fourth field as written, or empty for "0" (Print Screen)
// and for a missing field.
struct HotkeyFields {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  std::string key;
  friend bool operator==(const HotkeyFields&, const HotkeyFields&) = default;
};
HotkeyFields ReadHotkeyFields(std::string_view value);

// The index in kHotkeyKeyNames of the name, without regard to case; -1 for none.
int HotkeyKeyIndex(std::string_view name);

// The stored text of a row: "1" or "0" for each of Ctrl, Alt and Shift, then the key
// list's text, or "0" when it is empty or Print Screen; joined by commas.
std::string BuildHotkeyText(bool ctrl, bool alt, bool shift, std::string_view key_text);

}  // namespace ocelot::settings
