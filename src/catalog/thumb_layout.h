// The thumbnails viewer's grid: the three cell sizes, the columns per row for the screen's
// width, where each cell, its label and its selection frame go, and the window caption.
// Pure arithmetic; the viewer only draws what it says.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ocelot::catalog {

// The viewer shows at most the first 255 session images.
inline constexpr std::size_t kMaxThumbCells = 255;

enum class ThumbSize { Small = 1, Medium = 2, Large = 3 };
// 1, 2 or 3; nothing for any other number.
std::optional<ThumbSize> ThumbSizeOf(int value);
inline int ThumbSizeValue(ThumbSize size) { return static_cast<int>(size); }

struct CellSize {
  int width = 0, height = 0;
  friend bool operator==(const CellSize&, const CellSize&) = default;
};
// The frame that holds one thumbnail: 88 x 68, 128 x 98, 168 x 128.
CellSize CellSizeOf(ThumbSize size);
// The picture area inside it: 8 pixels less each way, 4 pixels in from its corner.
CellSize PictureAreaOf(ThumbSize size);
inline constexpr int kPictureInset = 4;

// Columns per row by the screen's width (below 640, below 800, below 1024, from 1024).
int ColumnsPerRow(ThumbSize size, int screen_width);

struct ThumbRect {
  int left = 0, top = 0, width = 0, height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool Contains(int x, int y) const { return x >= left && x < Right() && y >= top && y < Bottom(); }
  friend bool operator==(const ThumbRect&, const ThumbRect&) = default;
};

// The cells 1..count in order, in the viewer's client coordinates: the first at (20, 35),
// columns cell width + 20 apart, rows cell height + 35 apart.
std::vector<ThumbRect> PlaceCells(ThumbSize size, int screen_width, std::size_t count);
// The file name under a cell: as wide as the cell, 4 pixels under it.
ThumbRect LabelRectOf(const ThumbRect& cell, int label_height);
// The selection frame: 3 pixels outside the cell on every side.
ThumbRect SelectionFrameOf(const ThumbRect& cell);
inline constexpr int kSelectionFrameGap = 3;

// The number of cells for a session of this many images: at most 255.
std::size_t CellCountFor(std::size_t session_images);

inline constexpr char kThumbViewerCaption[] = "Thumbnails Viewer";
// "Thumbnail Viewer - " + k + " images", once k cells are made.
std::string ThumbViewerCaption(std::size_t cells);

}  // namespace ocelot::catalog
