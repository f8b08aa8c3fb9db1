/*
 * Tests how a stored hotkey setting, four comma-separated fields holding Ctrl, Alt and Shift flags
 * and a key name, is parsed for registration, read back for display and rebuilt from the fields.
 * Key names are the Print Screen entry, F1 to F12 and A to Z, 39 in all. A build followed by a
 * read must land on the same list row. The slot table is checked entry by entry against its stored
 * keys and ids.
 */
#include "settings/hotkey_values.h"

#include <gtest/gtest.h>

#include <string>

namespace ocelot::settings {
namespace {

// A key field of "0", or a missing one, means Print Screen, which is not registrable. An
// unrecognised name gives key 0, which is not registrable either. Only an exact "1" after trimming
// sets a modifier, and fields past the fourth are ignored.
TEST(HotkeyValue, ParseHotkeyValue_Table_ModifiersAndKey) {
  const struct {
    const char* value;
    unsigned modifiers;
    unsigned key;
    bool registrable;
  } cases[] = {
      {"1,0,1,F9", kModControl | kModShift, 0x78, true},
      {"0,0,0,0", 0, kVkPrintScreen, false},               // the default: Print Screen alone
      {"1,1,1,0", kModControl | kModAlt | kModShift, kVkPrintScreen, false},
      {"0,0,0,q", 0, 0x51, true},                          // names match without regard to case
      {"0,1,0,Z", kModAlt, 0x5A, true},
      {"0,0,0,f12", 0, 0x7B, true},
      {"0,0,0,F1", 0, 0x70, true},
      {"0,0,0,PgUp", 0, 0, false},                         // unknown name: key 0
      {"0,0,0,F13", 0, 0, false},
      {"0,0,0,", 0, 0, false},
      {"1 , 0 , 0 , F2 ", kModControl, 0x71, true},        // blanks around fields ignored
      {"yes,2,-1,A", 0, 0x41, true},                       // only "1" adds a modifier
      {"1,0,1,F9,extra", kModControl | kModShift, 0x78, true},
      // Fewer than four fields: the missing key field reads as "0", Print Screen.
      {"1,0,1", kModControl | kModShift, kVkPrintScreen, false},
      {"F9", 0, kVkPrintScreen, false},
      {"", 0, kVkPrintScreen, false},
  };
  for (const auto& c : cases) {
    const HotkeyValue v = ParseHotkeyValue(c.value);
    EXPECT_EQ(v.modifiers, c.modifiers) << c.value;
    EXPECT_EQ(v.key, c.key) << c.value;
    EXPECT_EQ(v.Registrable(), c.registrable) << c.value;
  }
}

// Letters of either case map to 0x41 plus their offset from A, so q gives 0x51. F1 to F12 map from
// 0x70 on, so F9 gives 0x78. Leading zeros, two letters, digits and Print Screen's own name all
// give 0.
TEST(HotkeyValue, VirtualKeyFromName_LettersAndFunctionKeys_TheirKeys) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    EXPECT_EQ(VirtualKeyFromName(std::string(1, c)), 0x41u + static_cast<unsigned>(c - 'A'));
    EXPECT_EQ(VirtualKeyFromName(std::string(1, static_cast<char>(c - 'A' + 'a'))), 0x41u + static_cast<unsigned>(c - 'A'));
  }
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(VirtualKeyFromName("F" + std::to_string(n)), 0x70u + static_cast<unsigned>(n) - 1);
  }
  for (const char* bad : {"F0", "F01", "AA", "1", "0", "Esc", "f1 x", "PRTSCR"})
    EXPECT_EQ(VirtualKeyFromName(bad), 0u) << bad;
}

// Unlike parsing for registration, the display read checks a box for any integer other than zero,
// so "2" and "-1" check it. Text that is not a whole number leaves it unchecked. A key of "0"
// shows as empty, while an unknown name is returned as written.
TEST(HotkeyValue, ReadHotkeyFields_Table_WhatTheDialogShows) {
  const struct {
    const char* value;
    HotkeyFields fields;
  } cases[] = {
      {"1,0,1,F5", {true, false, true, "F5"}},
      {"0,0,0,0", {false, false, false, ""}},           // Print Screen: the list shows empty
      {"1,1,1,0", {true, true, true, ""}},
      {"1,1,0,q", {true, true, false, "q"}},            // the key as written; matched later
      {"2,-1,0,A", {true, true, false, "A"}},           // any non-zero integer checks its box
      {"yes,1x,,B", {false, false, false, "B"}},        // not numbers: unchecked
      {" 1 , 0 , 1 , F9 ", {true, false, true, "F9"}},
      {"0,0,0,PgUp", {false, false, false, "PgUp"}},
      {"0,0,0,", {false, false, false, ""}},
      {"1,0,1,F9,extra", {true, false, true, "F9"}},
      // Fewer than four fields: the missing ones read as "0".
      {"1,0,1", {true, false, true, ""}},
      {"1", {true, false, false, ""}},
      {"", {false, false, false, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadHotkeyFields(c.value), c.fields) << c.value;
}

// A blank key or the Print Screen name is written as "0"; any other name keeps its letter case.
TEST(HotkeyValue, BuildHotkeyText_Table_FourFields) {
  const struct {
    bool ctrl, alt, shift;
    const char* key;
    const char* text;
  } cases[] = {
      {true, false, true, "F5", "1,0,1,F5"},
      {false, false, false, "PRTSCR", "0,0,0,0"},
      {false, false, false, "", "0,0,0,0"},
      {true, true, true, "", "1,1,1,0"},  // modifiers are written as they stand
      {false, true, false, "Z", "0,1,0,Z"},
      {true, true, true, "F12", "1,1,1,F12"},
      {false, false, true, "a", "0,0,1,a"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildHotkeyText(c.ctrl, c.alt, c.shift, c.key), c.text) << c.text;
}

// For every list entry, building then reading yields the name again. The exception is Print
// Screen, which reads back empty and so finds no list index, and is the only entry that does not
// register.
TEST(HotkeyValue, BuildThenRead_EveryKeyName_SameRow) {
  for (const char* name : kHotkeyKeyNames) {
    const HotkeyFields fields = ReadHotkeyFields(BuildHotkeyText(true, false, true, name));
    const bool print_screen = std::string(name) == kPrintScreenKeyName;
    EXPECT_EQ(fields.key, print_screen ? "" : name) << name;
    EXPECT_EQ(HotkeyKeyIndex(fields.key), print_screen ? -1 : HotkeyKeyIndex(name)) << name;
    EXPECT_EQ(ParseHotkeyValue(BuildHotkeyText(false, false, false, name)).Registrable(), !print_screen) << name;
  }
}

// Position 0 is Print Screen and positions 1 to 12 are F1 to F12. A letter sits at 13 plus its
// offset from A, so Z is at 38.
TEST(HotkeyKeyNames, List_PrintScreenThenFunctionKeysThenLetters) {
  ASSERT_EQ(kHotkeyKeyNames.size(), 39u);
  EXPECT_STREQ(kHotkeyKeyNames[0], "PRTSCR");
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(kHotkeyKeyNames[static_cast<std::size_t>(n)], "F" + std::to_string(n));
  for (char c = 'A'; c <= 'Z'; ++c)
    EXPECT_EQ(kHotkeyKeyNames[static_cast<std::size_t>(13 + c - 'A')], std::string(1, c));
}

// Lookup ignores letter case but not surrounding blanks, so " A" is not found.
TEST(HotkeyKeyNames, HotkeyKeyIndex_Table_CaseIgnored) {
  const struct {
    const char* name;
    int index;
  } cases[] = {
      {"PRTSCR", 0}, {"prtscr", 0}, {"F1", 1}, {"f12", 12}, {"A", 13}, {"q", 29}, {"Z", 38},
      {"", -1},      {"F13", -1},   {"PgUp", -1}, {" A", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(HotkeyKeyIndex(c.name), c.index) << c.name;
}

// The slots are compared pairwise, in one fixed order, against the stored key names and numeric
// ids.
TEST(HotkeySlots, Order_AsRegisteredAndSaved) {
  const char* keys[] = {"GLOBALHOTKEYS", "FULLSCREEN", "ACTIVEWINDOW", "ACTIVEWINDOWCLIENT", "MOUSESELECTEDREGION",
                        "UDRECTANGLE",   "REPEATRECT", "CIRCLE",       "REPEATCIRCLE",       "ZOOMCAPTURE",
                        "WEBSCROLLER"};
  const int ids[] = {119, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116};
  ASSERT_EQ(kHotkeySlots.size(), std::size(keys));
  for (std::size_t i = 0; i < kHotkeySlots.size(); ++i) {
    EXPECT_STREQ(kHotkeySlots[i].ini_key, keys[i]);
    EXPECT_EQ(kHotkeySlots[i].id, ids[i]);
  }
}

}  // namespace
}  // namespace ocelot::settings
