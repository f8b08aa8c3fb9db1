/*
 * Checks the zoom menu: each entry's text and percent, the 100 % fallback for entries out of
 * range, and the strictly rising order of percents. It also checks two rectangle helpers, one
 * turning a displayed rectangle into image pixels with rounding half to even, and one clipping a
 * rectangle to the image.
 */
#include "editor/zoom_levels.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ocelot::editor;

namespace ocelot::editor {
// Defined in the rectangle's namespace so GoogleTest can find it and print EditRect values in
// failure messages.
void PrintTo(const EditRect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace ocelot::editor

TEST(EditorZoom, EntriesGiveTheirTextAndPercent) {
  struct Case {
    int entry;
    const char* text;
    int percent;
  };
  for (const Case& c : {Case{0, "View 10%", 10}, Case{1, "View 25%", 25}, Case{3, "View 75%", 75},
                        Case{4, "View 100% (Actual)", 100}, Case{5, "View 125%", 125}, Case{12, "View 300%", 300},
                        Case{20, "View 500%", 500}}) {
    EXPECT_EQ(ZoomEntryText(c.entry), c.text) << c.entry;
    EXPECT_EQ(ZoomPercentOfEntry(c.entry), c.percent) << c.entry;
  }
  EXPECT_EQ(ZoomPercentOfEntry(kActualSizeEntry), 100);
}

TEST(EditorZoom, EntriesOutOfRangeAreActualSizeWithoutText) {
  // Any entry below 0, or at or past kZoomEntryCount, gives empty text and 100 %.
  for (const int entry : {-1, kZoomEntryCount, 100}) {
    EXPECT_EQ(ZoomEntryText(entry), "") << entry;
    EXPECT_EQ(ZoomPercentOfEntry(entry), 100) << entry;
  }
}

TEST(EditorZoom, EveryEntryZoomsFurtherThanTheOneBefore) {
  for (int entry = 1; entry < kZoomEntryCount; ++entry) {
    EXPECT_GT(ZoomPercentOfEntry(entry), ZoomPercentOfEntry(entry - 1)) << entry;
    EXPECT_NE(ZoomEntryText(entry), "") << entry;
  }
}

// Each edge becomes edge x 100 / percent, rounded half to even, with no widening for partly
// covered pixels, so at 400 % displayed columns 2..10 become image columns 0..2.
TEST(EditorZoom, DisplayedRectangleBecomesImagePixels) {
  struct Case {
    int percent;
    EditRect displayed;
    EditRect image;
  };
  const Case cases[] = {
      {400, {2, 6, 10, 14}, {0, 2, 2, 4}},       // 0.5, 1.5, 2.5, 3.5: halves to even
      {200, {1, 3, 5, 7}, {0, 2, 2, 4}},         // the same at 200 %
      {200, {4, 9, 11, 100}, {2, 4, 6, 50}},     // 4.5 -> 4, 5.5 -> 6
      {100, {3, 7, 11, 13}, {3, 7, 11, 13}},     // unchanged
      {50, {1, 3, 5, 7}, {2, 6, 10, 14}},        // twice as many image pixels
      {75, {1, 2, 3, 100}, {1, 3, 4, 133}},      // 1.33, 2.67, 4, 133.33
      {125, {3, 4, 7, 10}, {2, 3, 6, 8}},        // 2.4, 3.2, 5.6, 8
      {10, {1, 2, 3, 4}, {10, 20, 30, 40}},
      {500, {12, 13, 17, 18}, {2, 3, 3, 4}},     // 2.4, 2.6, 3.4, 3.6
      {300, {0, 1, 2, 30000}, {0, 0, 1, 10000}}, // thirds round to the nearest
  };
  for (const Case& c : cases)
    EXPECT_EQ(DisplayedToImageRect(c.displayed, c.percent), c.image) << c.percent << " %";
}

// The right edge gives 10000001 x 100 / 125 = 8000000.8, which must round to 8000001.
TEST(EditorZoom, LargeCoordinatesConvertExactly) {
  // 1e7 at 125 % is exactly 8e6: no floating error tips the rounding.
  EXPECT_EQ(DisplayedToImageRect({10000000, 0, 10000001, 5}, 125), (EditRect{8000000, 0, 8000001, 4}));
}

// ClipToImage orders the corners first, then holds the rectangle to 0..10 by 0..20; a result with
// no width or no height comes back as the default EditRect.
TEST(EditorZoom, RectangleIsClippedToTheImage) {
  struct Case {
    EditRect rect;
    EditRect clipped;
  };
  const Case cases[] = {
      {{2, 3, 8, 9}, {2, 3, 8, 9}},        // inside
      {{-5, -2, 4, 6}, {0, 0, 4, 6}},      // over the top left corner
      {{5, 5, 40, 30}, {5, 5, 10, 20}},    // past the right and bottom
      {{8, 9, 2, 3}, {2, 3, 8, 9}},        // dragged up and to the left
      {{12, 0, 20, 5}, {}},                // wholly outside
      {{4, 4, 4, 9}, {}},                  // no width
  };
  for (const Case& c : cases) EXPECT_EQ(ClipToImage(c.rect, 10, 20), c.clipped);
}
