// The rules of the scrolling capture that need no window: the budget that bounds the
// stitched image, the overlap of consecutive pages, where each page is drawn, and the
// names of the page files and of the result.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imaging/image.h"

namespace ocelot::capture {

// Every page adds its height times this to the budget; the page that brings the total to
// the limit or beyond is the last one taken.
inline constexpr long long kScrollBudgetPerRow = 800;
inline constexpr long long kScrollBudgetLimit = 7'000'000;
// However small the page area, no capture takes more pages than this (a window that keeps
// growing its scroll range never holds the capture for ever).
inline constexpr int kMaxScrollPages = 200;

class ScrollBudget {
 public:
  // Counts a page of `height` rows; true when it is the last page to take.
  bool AddPage(int height);
  long long Total() const { return total_; }
  int Pages() const { return pages_; }

 private:
  long long total_ = 0;
  int pages_ = 0;
};

// How many rows at the top of the new page repeat the bottom of the previous one. Both
// spans are the same pixel column of the two pages, top row first, equally long. The
// previous page carries the marker in that column, which the scroll moved up with the
// content and which the freshly painted rows lack, so the repeated rows are the run of
// equal rows that ends at the new page's top. 0 when the top rows differ.
int LastColumnOverlap(std::span<const std::uint32_t> previous, std::span<const std::uint32_t> current);

// The overlap from the pages' pixels when the marker did not come along with the scroll
// (a display that composes windows keeps it off the window's own picture): the most rows
// at the top of `current` equal, in every column but the marked last one, to the bottom
// rows of `previous`. 0 for pages of different sizes or without a match.
int RowsOverlap(const imaging::Image& previous, const imaging::Image& current);

// The overlap of two grabbed pages (true colour, same size): the marker rule on their last
// column, and the rows rule when that finds nothing.
int PageOverlap(const imaging::Image& previous, const imaging::Image& current);

// Where the pages of one capture go in the stitched image: `top[k]` is the row at which
// page k + 1 is drawn, `height` the image's height. One overlap per page after the first;
// each is held to 0 .. page_height, missing ones count as 0.
struct PagePlacement {
  int height = 0;
  std::vector<int> top;
};
PagePlacement PlacePages(int page_height, int page_count, std::span<const int> overlaps);

// "scr<number>.bmp" and "big.bmp" in the folder.
std::string ScrollPageFileName(const std::string& folder, int number);
std::string ScrollResultFileName(const std::string& folder);

}  // namespace ocelot::capture
