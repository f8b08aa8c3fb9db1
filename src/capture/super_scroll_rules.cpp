/*
 * Pure calculations for the scrolling capture. ScrollBudget decides which page is the last one to
 * take. PageOverlap measures how many rows each new page repeats: the marker column first, then a
 * row comparison. PlacePages turns those overlaps into each page's top row and the stitched
 * height. The name functions only build the page and result paths and touch no file.
 */
#include "capture/super_scroll_rules.h"

#include <algorithm>
#include <cstring>

#include "common/text.h"

namespace ocelot::capture {

bool ScrollBudget::AddPage(int height) {
  // Negative heights count as 0. With 800 per row, a page of 600 rows adds 480,000; 14 pages make
  // 6,720,000 and the 15th reaches 7,200,000, so it is the last.
  total_ += static_cast<long long>(std::max(height, 0)) * kScrollBudgetPerRow;
  ++pages_;
  return total_ >= kScrollBudgetLimit || pages_ >= kMaxScrollPages;
}

int LastColumnOverlap(std::span<const std::uint32_t> previous, std::span<const std::uint32_t> current) {
  const int h = static_cast<int>(std::min(previous.size(), current.size()));
  if (h == 0) return 0;
  // Walk the new page upwards, matching it against the previous page from its bottom row;
  // a difference starts the match again at the bottom row.
  int a = h - 1;
  // Trace: previous {A,B,C,D} against current {C,D,E,F}. F and E find no match at a=3. D then
  // matches (count 1, a=2), and C at b=0 matches previous[2] (count 2), so the overlap is 2.
  int count = 0;
  for (int b = h - 1; b >= 0; --b) {
    if (previous[a] != current[b]) {
      a = h - 1;
      count = 0;
      // After a reset, the same current row is tried again against the bottom row before it is
      // skipped.
      if (previous[a] != current[b]) continue;
    }
    ++count;
    // Once the whole previous column has matched, the walk stops.
    if (a == 0) break;
    --a;
  }
  return count;
}

int RowsOverlap(const imaging::Image& previous, const imaging::Image& current) {
  if (previous.Width() != current.Width() || previous.Height() != current.Height() || previous.Empty()) return 0;
  if (previous.Format() != current.Format()) return 0;
  const int h = previous.Height();
  // Wider images drop one pixel's worth of bytes from the stride, matching the rows rule's
  // exclusion of the marked last column.
  const std::size_t bytes = previous.Width() > 1 ? previous.Stride() - previous.BytesPerPixel() : previous.Stride();
  auto hash_rows = [&](const imaging::Image& image) {
    std::vector<std::uint64_t> hashes(h);
    for (int y = 0; y < h; ++y) {
      // These are the 64-bit FNV-1a constants. The hashes reject mismatches cheaply, and memcmp
      // below confirms the match.
      std::uint64_t value = 1469598103934665603ULL;
      const std::uint8_t* row = image.Row(y);
      for (std::size_t i = 0; i < bytes; ++i) value = (value ^ row[i]) * 1099511628211ULL;
      hashes[y] = value;
    }
    return hashes;
  };
  const auto a = hash_rows(previous);
  const auto b = hash_rows(current);
  // k runs downward, so the largest overlap is found first; k=h means the pages are identical.
  for (int k = h; k >= 1; --k) {
    bool same = true;
    for (int y = 0; y < k && same; ++y) same = b[y] == a[h - k + y];
    for (int y = 0; y < k && same; ++y) same = std::memcmp(current.Row(y), previous.Row(h - k + y), bytes) == 0;
    if (same) return k;
  }
  return 0;
}

int PageOverlap(const imaging::Image& previous, const imaging::Image& current) {
  if (previous.Width() != current.Width() || previous.Height() != current.Height() || previous.Empty()) return 0;
  auto last_column = [](const imaging::Image& image) {
    std::vector<std::uint32_t> column(image.Height());
    const int x = image.Width() - 1;
    for (int y = 0; y < image.Height(); ++y) {
      const imaging::Rgb c = image.PixelColour(x, y);
      // The colour is packed into 24 bits so that columns compare as plain integers.
      column[y] = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    return column;
  };
  const int marked = LastColumnOverlap(last_column(previous), last_column(current));
  // The rows rule runs only when the marker finds no overlap.
  return marked > 0 ? marked : RowsOverlap(previous, current);
}

PagePlacement PlacePages(int page_height, int page_count, std::span<const int> overlaps) {
  PagePlacement placement;
  if (page_height <= 0 || page_count <= 0) return placement;
  placement.top.reserve(page_count);
  long long y = 0;
  for (int k = 0; k < page_count; ++k) {
    if (k > 0) {
      // Missing overlaps count as 0 and others are clamped. With height 500 and overlaps {100,
      // 600}, the tops are 0, 400, 400 and the height is 900.
      const int overlap = static_cast<std::size_t>(k - 1) < overlaps.size() ? overlaps[k - 1] : 0;
      y += page_height - std::clamp(overlap, 0, page_height);
    }
    placement.top.push_back(static_cast<int>(y));
  }
  placement.height = static_cast<int>(y + page_height);
  return placement;
}

std::string ScrollPageFileName(const std::string& folder, int number) {
  return JoinPath(folder, "scr" + std::to_string(number) + ".bmp");
}

std::string ScrollResultFileName(const std::string& folder) { return JoinPath(folder, "big.bmp"); }

}  // namespace ocelot::capture
