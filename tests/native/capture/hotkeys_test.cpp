/*
 * Checks hotkey ids against stored mode numbers: fixed ids give one mode, ids 101 and 119 give the
 * selected one (9 here), and the rest give none. It also checks that kHotkeyModes lines up index
 * by index with settings::kHotkeySlots.
 */
#include "capture/hotkeys.h"

#include <gtest/gtest.h>

#include "settings/hotkey_values.h"

namespace ocelot::capture {
namespace {

TEST(HotkeyTable, HotkeyToCaptureMode_Ids_ModeOrNone) {
  const struct {
    int id;
    std::optional<int> mode;
  } cases[] = {
      {101, 9}, {119, 9},  {107, 0},  {108, 1},  {109, 2},  {110, 7},           {111, 3},
      {112, 4}, {113, 5},  {114, 6},  {115, 11}, {116, 12}, {106, std::nullopt}, {117, std::nullopt},
      {118, std::nullopt}, {0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HotkeyToCaptureMode(c.id, 9), c.mode) << c.id;
}

TEST(HotkeyTable, HotkeyModes_EveryStoredSlot_HasItsMode) {
  ASSERT_EQ(kHotkeyModes.size(), settings::kHotkeySlots.size());
  for (std::size_t i = 0; i < kHotkeyModes.size(); ++i) {
    EXPECT_EQ(kHotkeyModes[i].id, settings::kHotkeySlots[i].id) << settings::kHotkeySlots[i].ini_key;
    EXPECT_TRUE(HotkeyToCaptureMode(settings::kHotkeySlots[i].id, 9).has_value()) << settings::kHotkeySlots[i].ini_key;
  }
}

}  // namespace
}  // namespace ocelot::capture
