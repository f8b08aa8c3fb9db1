// Reading and writing the stored hotkey values.
#include "settings/hotkey_values.h"

#include <charconv>
#include <vector>

#include "common/text.h"

namespace ocelot::settings {

namespace {
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Always returns at least one field. An empty value gives one empty field, and "1, ,0" gives "1",
// "" and "0", each trimmed of blanks.
std::vector<std::string_view> SplitFields(std::string_view value) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto comma = value.find(',');
    fields.push_back(TrimBlanks(value.substr(0, comma)));
    if (comma == std::string_view::npos) return fields;
    value.remove_prefix(comma + 1);
  }
}

// A whole field that is an integer other than zero ("2", "-1"); not "1x", not "".
bool IsNonZeroInteger(std::string_view field) {
  // from_chars does not accept a leading '+', so it is dropped here. A '-' stays and parses as a
  // negative number.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  long long n = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
  if (ec == std::errc::result_out_of_range) return true;  // too many digits, none of them all zero
  // The whole field must be consumed: "1x" stops early and fails, and "" fails. "0" and "-0" parse
  // to zero and also fail.
  return ec == std::errc() && end == field.data() + field.size() && n != 0;
}
}  // namespace

unsigned VirtualKeyFromName(std::string_view name) {
  const std::string n = ToLower(name);
  // A single letter maps to its capital's key: "b" gives 0x41 + 1 = 0x42.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return 0x41u + static_cast<unsigned>(n[0] - 'a');
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
    // "f1".."f12" exactly: no leading zero, no sign.
    if (n[1] < '1' || n[1] > '9') return 0;
    // "f10" gives 1, then 1*10+0 = 10, so the result is 0x70 + 9 = 0x79. "f0", "f1x" and "f13" all
    // end in 0.
    unsigned number = static_cast<unsigned>(n[1] - '0');
    if (n.size() == 3) {
      if (n[2] < '0' || n[2] > '9') return 0;
      number = number * 10 + static_cast<unsigned>(n[2] - '0');
    }
    if (number >= 1 && number <= 12) return 0x70u + number - 1;
  }
  return 0;
}

HotkeyValue ParseHotkeyValue(std::string_view value) {
  const auto fields = SplitFields(value);
  // Missing fields read as "0". So "1,1" has no key field, its key becomes Print Screen, and it is
  // not registrable.
  auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view("0"); };
  HotkeyValue out;
  if (field(0) == "1") out.modifiers |= kModControl;
  if (field(1) == "1") out.modifiers |= kModAlt;
  if (field(2) == "1") out.modifiers |= kModShift;
  const std::string_view key = field(3);
  // "0" is the stored form of Print Screen. Any other name goes through VirtualKeyFromName, which
  // gives 0 for an unknown name.
  out.key = key == "0" ? kVkPrintScreen : VirtualKeyFromName(key);
  return out;
}

HotkeyFields ReadHotkeyFields(std::string_view value) {
  const auto fields = SplitFields(value);
  auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view("0"); };
  HotkeyFields out;
  // Here any non-zero integer checks a modifier, so "2" or "-1" is checked. ParseHotkeyValue adds
  // a modifier only for exactly "1".
  out.ctrl = IsNonZeroInteger(field(0));
  out.alt = IsNonZeroInteger(field(1));
  out.shift = IsNonZeroInteger(field(2));
  // key stays empty for "0" and for a missing field. Other text is kept trimmed but not
  // case-folded.
  if (field(3) != "0") out.key = std::string(field(3));
  return out;
}

int HotkeyKeyIndex(std::string_view name) {
  // Both sides are lower-cased, so "prtscr" gives 0 and "f9" gives 9.
  const std::string wanted = ToLower(name);
  for (std::size_t i = 0; i < kHotkeyKeyNames.size(); ++i)
    if (ToLower(kHotkeyKeyNames[i]) == wanted) return static_cast<int>(i);
  return -1;
}

std::string BuildHotkeyText(bool ctrl, bool alt, bool shift, std::string_view key_text) {
  std::string text = ctrl ? "1" : "0";
  text += alt ? ",1" : ",0";
  text += shift ? ",1" : ",0";
  // An empty key text and Print Screen's name both become "0", which ParseHotkeyValue reads back
  // as Print Screen. For example, (true, false, true, "F9") gives "1,0,1,F9".
  if (key_text.empty() || key_text == kPrintScreenKeyName) {
    text += ",0";
  } else {
    text += ',';
    text += key_text;
  }
  return text;
}

}  // namespace ocelot::settings
