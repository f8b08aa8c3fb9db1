// The thumbnails viewer's grid arithmetic.
#include "catalog/thumb_layout.h"

#include <algorithm>

namespace ocelot::catalog {

std::optional<ThumbSize> ThumbSizeOf(int value) {
  if (value < 1 || value > 3) return std::nullopt;
  return static_cast<ThumbSize>(value);
}

CellSize CellSizeOf(ThumbSize size) {
  switch (size) {
    case ThumbSize::Small: return {88, 68};
    case ThumbSize::Medium: return {128, 98};
    case ThumbSize::Large: return {168, 128};
  }
  // Reached only for a value outside the enum, which is drawn as Small.
  return {88, 68};
}

CellSize PictureAreaOf(ThumbSize size) {
  const CellSize cell = CellSizeOf(size);
  return {cell.width - 2 * kPictureInset, cell.height - 2 * kPictureInset};
}

// Rows of the table are the sizes and columns are the width bands. For example, Medium at 1280
// pixels is band 3, giving 6 columns; at 500 pixels it is band 0, also giving 6.
int ColumnsPerRow(ThumbSize size, int screen_width) {
  // Below 640 pixels the grid keeps the columns of the widest screens.
  static constexpr int kColumns[3][4] = {{9, 5, 7, 9}, {6, 4, 5, 6}, {5, 3, 4, 5}};
  const int band = screen_width < 640 ? 0 : screen_width < 800 ? 1 : screen_width < 1024 ? 2 : 3;
  return kColumns[ThumbSizeValue(size) - 1][band];
}

// c starts at 0, so the first cell gets c 1, r 1, and the cell after every full row wraps to c 1
// on the next row. For example, with Small (88 x 68) cell 1 is at (108-88, 103-68) = (20, 35) and
// cell 2 is at left 128. With 9 columns, cell 10 is at (20, 138).
std::vector<ThumbRect> PlaceCells(ThumbSize size, int screen_width, std::size_t count) {
  const CellSize cell = CellSizeOf(size);
  const int columns = ColumnsPerRow(size, screen_width);
  std::vector<ThumbRect> cells;
  cells.reserve(count);
  int c = 0, r = 1;
  for (std::size_t k = 0; k < count; ++k) {
    if (c == columns) {
      ++r;
      c = 1;
    } else {
      ++c;
    }
    cells.push_back({(cell.width + 20) * c - cell.width, (cell.height + 35) * r - cell.height, cell.width, cell.height});
  }
  return cells;
}

ThumbRect LabelRectOf(const ThumbRect& cell, int label_height) {
  return {cell.left, cell.Bottom() + 4, cell.width, label_height};
}

ThumbRect SelectionFrameOf(const ThumbRect& cell) {
  return {cell.left - kSelectionFrameGap, cell.top - kSelectionFrameGap, cell.width + 2 * kSelectionFrameGap,
          cell.height + 2 * kSelectionFrameGap};
}

// For example, 300 images give 255 cells and 12 images give 12.
std::size_t CellCountFor(std::size_t session_images) { return std::min(session_images, kMaxThumbCells); }

std::string ThumbViewerCaption(std::size_t cells) { return "Thumbnail Viewer - " + std::to_string(cells) + " images"; }

}  // namespace ocelot::catalog
