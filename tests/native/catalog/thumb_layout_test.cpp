/*
 * Tests the thumbnail grid geometry. The number of columns depends on the size and on the band the
 * screen width falls in. Each size has a fixed cell and picture area. Cells are placed row by row
 * from a left edge of 20 and a top of 35. The tests also fix the label and selection frame around
 * a cell, the 255-cell cap and the caption.
 */
#include "catalog/thumb_layout.h"

#include <gtest/gtest.h>

using namespace ocelot::catalog;

// Below 640 the counts match those from 1024 on, not the middle bands.
TEST(ThumbLayout, ColumnsPerRowFollowTheScreenWidthBands) {
  const struct {
    ThumbSize size;
    int columns[4];  // below 640, 640-799, 800-1023, from 1024
  } table[] = {
      {ThumbSize::Small, {9, 5, 7, 9}},
      {ThumbSize::Medium, {6, 4, 5, 6}},
      {ThumbSize::Large, {5, 3, 4, 5}},
  };
  for (const auto& row : table) {
    // Each band at its edges.
    const int widths[4][2] = {{320, 639}, {640, 799}, {800, 1023}, {1024, 1920}};
    for (int band = 0; band < 4; ++band)
      for (const int w : widths[band])
        EXPECT_EQ(ColumnsPerRow(row.size, w), row.columns[band]) << ThumbSizeValue(row.size) << " at " << w;
  }
}

// Each cell is 8 pixels wider and 8 taller than its picture area, for example 88 by 68 around 80
// by 60.
TEST(ThumbLayout, CellsAndPictureAreasOfTheThreeSizes) {
  EXPECT_EQ(CellSizeOf(ThumbSize::Small), (CellSize{88, 68}));
  EXPECT_EQ(CellSizeOf(ThumbSize::Medium), (CellSize{128, 98}));
  EXPECT_EQ(CellSizeOf(ThumbSize::Large), (CellSize{168, 128}));
  EXPECT_EQ(PictureAreaOf(ThumbSize::Small), (CellSize{80, 60}));
  EXPECT_EQ(PictureAreaOf(ThumbSize::Medium), (CellSize{120, 90}));
  EXPECT_EQ(PictureAreaOf(ThumbSize::Large), (CellSize{160, 120}));
}

// Columns step by 188, which is 168 plus 20, so the fifth cell starts at 20 + 4 * 188 = 772. Rows
// step by 163, which is 128 plus 35.
TEST(ThumbLayout, LargeCellsOnA1024WideScreenFillFiveColumnsThenWrap) {
  const auto cells = PlaceCells(ThumbSize::Large, 1024, 7);
  ASSERT_EQ(cells.size(), 7u);
  EXPECT_EQ(cells[0], (ThumbRect{20, 35, 168, 128}));
  EXPECT_EQ(cells[1], (ThumbRect{208, 35, 168, 128}));
  EXPECT_EQ(cells[4], (ThumbRect{772, 35, 168, 128}));
  // The sixth cell starts the second row at the left.
  EXPECT_EQ(cells[5], (ThumbRect{20, 198, 168, 128}));
  EXPECT_EQ(cells[6], (ThumbRect{208, 198, 168, 128}));
}

// 700 wide falls in the 640-799 band, giving five Small columns stepping by 108 (88 + 20), with
// rows 103 apart (68 + 35).
TEST(ThumbLayout, SmallCellsOnANarrowScreenUseFiveColumns) {
  const auto cells = PlaceCells(ThumbSize::Small, 700, 6);
  EXPECT_EQ(cells[0], (ThumbRect{20, 35, 88, 68}));
  EXPECT_EQ(cells[4].left, 20 + 4 * 108);
  EXPECT_EQ(cells[5], (ThumbRect{20, 35 + 103, 88, 68}));
}

// The label starts 4 pixels below the cell's bottom (35 + 128 + 4 = 167). The frame grows by 3 on
// each side, so it is 6 wider and 6 taller.
TEST(ThumbLayout, LabelSitsUnderTheCellAndTheFrameThreePixelsOutside) {
  const ThumbRect cell{208, 35, 168, 128};
  EXPECT_EQ(LabelRectOf(cell, 16), (ThumbRect{208, 167, 168, 16}));
  EXPECT_EQ(SelectionFrameOf(cell), (ThumbRect{205, 32, 174, 134}));
}

// The count is capped at 255. Size numbers 1 to 3 are valid, and 0 and 4 give nothing.
TEST(ThumbLayout, AtMost255CellsAndTheCaptionCountsThem) {
  EXPECT_EQ(CellCountFor(0), 0u);
  EXPECT_EQ(CellCountFor(255), 255u);
  EXPECT_EQ(CellCountFor(300), 255u);
  EXPECT_EQ(ThumbViewerCaption(12), "Thumbnail Viewer - 12 images");
  EXPECT_FALSE(ThumbSizeOf(0));
  EXPECT_FALSE(ThumbSizeOf(4));
  EXPECT_EQ(ThumbSizeOf(2), ThumbSize::Medium);
}
