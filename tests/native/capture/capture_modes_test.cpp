/*
 * Checks the capture mode table against fixed expectations: each mode's list text, whether it
 * counts as a DOS mode, and whether choosing it stops automatic capture. It also checks when a
 * hotkey press grabs, which grab kind each stored value falls into, and how hotkey ids map to
 * modes in typed and numbered form. Modes are walked by index through settings::CaptureModeOf and
 * through the CaptureModes() list, so both are expected to follow the same order as the rows
 * below.
 */
#include "capture/capture_modes.h"

#include <gtest/gtest.h>

#include "capture/hotkeys.h"

namespace ocelot::capture {
namespace {

using settings::CaptureMode;

// Row i is compared with the mode that CaptureModeOf(i) returns, so reordering either the rows or
// the modes misaligns every row after the change.
TEST(CaptureModes, Table_TextsAndWhatChoosingThemDoes) {
  const struct {
    const char* text;
    bool dos;
    bool stops_auto_capture;
  } want[] = {
      {"Full Screen", false, false},
      {"Active Window", false, false},
      {"Active Window Client Area", false, false},
      {"User-Defined Rectangle", false, true},
      {"User-Defined Rectangle with Repeat", false, false},
      {"User-Defined Circle", false, true},
      {"User-Defined Circle with Repeat", false, true},
      {"Mouse Selected Region", false, true},
      {"Full DOS Screen: Text as Graphic", true, true},
      {"Full DOS Screen: Text as Text File", true, true},
      {"Full DOS Screen: Graphics Only", true, true},
      {"Zoom Capture", false, true},
      {"SuperScroll", false, true},
  };
  // A mode added to the list needs a row here too, or this assertion stops the test before any row
  // is compared.
  ASSERT_EQ(CaptureModes().size(), std::size(want));
  for (std::int32_t i = 0; i < settings::kCaptureModeCount; ++i) {
    // Dereferenced unchecked: every index below kCaptureModeCount is expected to name a mode.
    const CaptureMode mode = *settings::CaptureModeOf(i);
    const CaptureModeInfo& info = Describe(mode);
    EXPECT_EQ(info.mode, mode);
    EXPECT_STREQ(info.list_text, want[i].text) << i;
    EXPECT_EQ(IsDosMode(mode), want[i].dos) << i;
    EXPECT_EQ(info.stops_auto_capture, want[i].stops_auto_capture) << i;
  }
}

TEST(CaptureModes, GrabsOnHotkey_ByAutoCaptureAndTheRememberedArea) {
  // Without automatic capture every mode but the DOS ones grabs; with it, only the modes
  // that need no mouse, and "with Repeat" only over a remembered rectangle.
  const struct {
    CaptureMode mode;
    // With automatic capture off, the remembered-area flag does not change the answer, so this one
    // column is checked against both of its values.
    bool plain;
    bool auto_without_area;
    bool auto_with_area;
  } cases[] = {
      {CaptureMode::FullScreen, true, true, true},
      {CaptureMode::ActiveWindow, true, true, true},
      {CaptureMode::ActiveWindowClientArea, true, true, true},
      {CaptureMode::UserDefinedRectangle, true, false, false},
      {CaptureMode::UserDefinedRectangleWithRepeat, true, false, true},
      {CaptureMode::UserDefinedCircle, true, false, false},
      {CaptureMode::UserDefinedCircleWithRepeat, true, false, false},
      {CaptureMode::MouseSelectedRegion, true, false, false},
      {CaptureMode::DosTextAsGraphic, false, false, false},
      {CaptureMode::DosTextAsTextFile, false, false, false},
      {CaptureMode::DosGraphicsOnly, false, false, false},
      {CaptureMode::ZoomCapture, true, false, false},
      {CaptureMode::SuperScroll, true, false, false},
  };
  for (const auto& c : cases) {
    const int n = settings::StoredValue(c.mode);
    // Arguments after the mode are automatic capture on and a remembered area present, as the
    // columns' pairing shows.
    EXPECT_EQ(GrabsOnHotkey(c.mode, false, false), c.plain) << n;
    EXPECT_EQ(GrabsOnHotkey(c.mode, false, true), c.plain) << n;
    EXPECT_EQ(GrabsOnHotkey(c.mode, true, false), c.auto_without_area) << n;
    EXPECT_EQ(GrabsOnHotkey(c.mode, true, true), c.auto_with_area) << n;
  }
}

TEST(CaptureModes, GrabKinds_FollowTheFamilies) {
  for (const auto& info : CaptureModes()) {
    const int n = settings::StoredValue(info.mode);
    // The ranges mirror the row positions of the first table: 0 to 6 are whole-screen modes, 7 the
    // mouse region, 8 to 10 the three DOS modes, 11 zoom and the rest SuperScroll.
    const GrabKind want = n <= 6    ? GrabKind::Screen
                          : n == 7  ? GrabKind::Region
                          : n <= 10 ? GrabKind::DosScreen
                          : n == 11 ? GrabKind::Zoom
                                    : GrabKind::Scroll;
    EXPECT_EQ(info.kind, want) << n;
  }
}

// Ids 101 and 119 give back whichever mode is passed as selected, here ZoomCapture; 106 and 118
// name no capture.
TEST(HotkeyTable, HotkeyToCaptureMode_Typed_SelectedOrFixedMode) {
  const struct {
    int id;
    std::optional<CaptureMode> mode;
  } cases[] = {
      {101, CaptureMode::ZoomCapture},
      {119, CaptureMode::ZoomCapture},
      {107, CaptureMode::FullScreen},
      {110, CaptureMode::MouseSelectedRegion},
      {112, CaptureMode::UserDefinedRectangleWithRepeat},
      {116, CaptureMode::SuperScroll},
      {106, std::nullopt},
      {118, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HotkeyToCaptureMode(c.id, CaptureMode::ZoomCapture), c.mode) << c.id;
  // The typed and the numbered forms agree for every id of the table.
  for (const auto& entry : kHotkeyModes) {
    // With ActiveWindow and 1 as the two selections, ids that follow the selection agree only if
    // ActiveWindow's stored value is 1, so those ids check that value as well.
    const auto typed = HotkeyToCaptureMode(entry.id, CaptureMode::ActiveWindow);
    ASSERT_TRUE(typed.has_value()) << entry.id;
    EXPECT_EQ(HotkeyToCaptureMode(entry.id, 1), settings::StoredValue(*typed)) << entry.id;
  }
}

}  // namespace
}  // namespace ocelot::capture
