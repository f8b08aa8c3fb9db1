#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "capture/super_scroll_rules.h"
#include "capture/super_scroll_stitch.h"
#include "common/error.h"
#include "common/file_io.h"
#include "imaging/codec.h"
#include "temp_folder.h"

namespace ocelot::capture {
namespace {

// The last column of two consecutive pages of `h` rows where the scroll moved the content
// up by h - overlap rows: the previous page is marked (every value odd), the new page
// shows the marked rows moved up on top and freshly painted, unmarked rows below.
struct Columns {
  std::vector<std::uint32_t> previous, current;
};
Columns ScrolledColumns(int h, int overlap, std::uint32_t first_row) {
  Columns c;
  for (int y = 0; y < h; ++y) c.previous.push_back(((first_row + y) << 1) | 1);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t content = first_row + (h - overlap) + y;
    c.current.push_back(y < overlap ? ((content << 1) | 1) : (content << 1));
  }
  return c;
}

TEST(SuperScrollOverlap, ScrolledPages_RowsSharedWithThePreviousPage) {
  const struct {
    int h, overlap;
  } cases[] = {{500, 120}, {500, 300}, {500, 1}, {500, 499}, {600, 40}, {2, 1}};
  for (const auto& c : cases) {
    const Columns cols = ScrolledColumns(c.h, c.overlap, 7);
    EXPECT_EQ(LastColumnOverlap(cols.previous, cols.current), c.overlap) << c.h << " " << c.overlap;
  }
}

TEST(SuperScrollOverlap, EdgeColumns) {
  // A full page scrolled shares nothing.
  const Columns none = ScrolledColumns(500, 0, 3);
  EXPECT_EQ(LastColumnOverlap(none.previous, none.current), 0);
  // A page that did not move repeats all of the previous one.
  EXPECT_EQ(LastColumnOverlap(none.previous, none.previous), 500);
  EXPECT_EQ(LastColumnOverlap({}, {}), 0);
  // A plain column (a white margin): every row of the new page repeats.
  const std::vector<std::uint32_t> white(300, 0xFFFFFF);
  EXPECT_EQ(LastColumnOverlap(white, white), 300);
}

TEST(SuperScrollOverlap, StrayMatchBelowTheSharedRows_NotCounted) {
  Columns cols = ScrolledColumns(500, 120, 11);
  // A freshly painted row that happens to equal the previous page's bottom row.
  cols.current[400] = cols.previous[499];
  cols.current[401] = cols.previous[499];
  EXPECT_EQ(LastColumnOverlap(cols.previous, cols.current), 120);
}

TEST(SuperScrollPlacement, ThreePagesOf500_OverlapsFromTheirColumns) {
  const Columns second = ScrolledColumns(500, 120, 0);
  const Columns third = ScrolledColumns(500, 300, 380);
  const std::vector<int> overlaps = {LastColumnOverlap(second.previous, second.current),
                                     LastColumnOverlap(third.previous, third.current)};
  const PagePlacement p = PlacePages(500, 3, overlaps);
  EXPECT_EQ(p.height, 1080);
  EXPECT_EQ(p.top, (std::vector<int>{0, 380, 580}));
}

TEST(SuperScrollPlacement, Edges) {
  EXPECT_EQ(PlacePages(500, 1, {}).height, 500);
  EXPECT_EQ(PlacePages(500, 1, {}).top, (std::vector<int>{0}));
  // Overlaps outside 0 .. page height are held to it; missing ones count as 0.
  const std::vector<int> wild = {-20, 900};
  const PagePlacement p = PlacePages(100, 4, wild);
  EXPECT_EQ(p.top, (std::vector<int>{0, 100, 100, 200}));
  EXPECT_EQ(p.height, 300);
  EXPECT_EQ(PlacePages(0, 3, {}).height, 0);
  EXPECT_EQ(PlacePages(100, 0, {}).height, 0);
}

TEST(SuperScrollBudget, PageArea600_FifteenthPageIsTheLast) {
  ScrollBudget budget;
  for (int page = 1; page <= 14; ++page) {
    EXPECT_FALSE(budget.AddPage(600)) << page;
    EXPECT_EQ(budget.Total(), 480'000LL * page);
  }
  EXPECT_TRUE(budget.AddPage(600));
  EXPECT_EQ(budget.Total(), 7'200'000);
}

TEST(SuperScrollBudget, ExactlyTheLimit_LastPage_TinyPagesStopAtThePageCap) {
  ScrollBudget exact;  // 8,750 rows make 7,000,000 exactly
  EXPECT_TRUE(exact.AddPage(8750));
  ScrollBudget tiny;
  int pages = 1;
  while (!tiny.AddPage(1)) ++pages;
  EXPECT_EQ(pages, kMaxScrollPages);
}

TEST(SuperScrollFiles, Names) {
  EXPECT_EQ(ScrollPageFileName("c:\\work", 1), "c:\\work\\scr1.bmp");
  EXPECT_EQ(ScrollPageFileName("c:\\work", 15), "c:\\work\\scr15.bmp");
  EXPECT_EQ(ScrollResultFileName("c:\\work"), "c:\\work\\big.bmp");
}

// A page whose pixels tell page and row apart.
imaging::Image Page(int width, int height, int page) {
  imaging::Image image(width, height, imaging::PixelFormat::TrueColour);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(page * 40 + x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(y >> 8);
    }
  return image;
}

void WritePages(const std::string& folder, int count, int width, int height) {
  for (int n = 1; n <= count; ++n) imaging::WriteImageFile(ScrollPageFileName(folder, n), Page(width, height, n));
}

TEST(SuperScrollStitch, ThreePages_PlacedAndFilesRemoved) {
  TempFolder dir;
  WritePages(dir.path(), 3, 5, 500);
  const std::vector<int> overlaps = {120, 300};
  int waits = 0;
  StitchScrollPages(dir.path(), 3, overlaps, [&] { ++waits; });
  EXPECT_EQ(waits, 2);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(FileExists(ScrollPageFileName(dir.path(), n)));
  const imaging::Image big = imaging::ReadImageFile(ScrollResultFileName(dir.path()));
  ASSERT_EQ(big.Width(), 5);
  ASSERT_EQ(big.Height(), 1080);
  // Each page's rows from its top on; a later page covers the shared rows of the one before.
  const struct {
    int y, page, row;
  } rows[] = {{0, 1, 0}, {379, 1, 379}, {380, 2, 0}, {579, 2, 199}, {580, 3, 0}, {1079, 3, 499}};
  for (const auto& r : rows) {
    const imaging::Image want = Page(5, 500, r.page);
    EXPECT_EQ(0, std::memcmp(big.Row(r.y), want.Row(r.row), 15)) << r.y;
  }
}

TEST(SuperScrollStitch, OnePage_IsTheResult) {
  TempFolder dir;
  WritePages(dir.path(), 1, 8, 40);
  StitchScrollPages(dir.path(), 1, {});
  EXPECT_EQ(imaging::ReadImageFile(ScrollResultFileName(dir.path())), Page(8, 40, 1));
  EXPECT_FALSE(FileExists(ScrollPageFileName(dir.path(), 1)));
}

TEST(SuperScrollStitch, MissingOrDamagedPage_NoFileRemains) {
  for (const bool damaged : {false, true}) {
    TempFolder dir;
    WritePages(dir.path(), 3, 5, 50);
    if (damaged) {
      const std::uint8_t junk[] = {'B', 'M', 1, 2, 3};
      WriteFileBytes(ScrollPageFileName(dir.path(), 2), junk);
    } else {
      RemoveFile(ScrollPageFileName(dir.path(), 2));
    }
    const std::vector<int> overlaps = {10, 10};
    EXPECT_THROW(StitchScrollPages(dir.path(), 3, overlaps), Error) << damaged;
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(FileExists(ScrollPageFileName(dir.path(), n)));
    EXPECT_FALSE(FileExists(ScrollResultFileName(dir.path())));
  }
}

TEST(SuperScrollStitch, ResultCannotBeWritten_PagesStillRemoved) {
  TempFolder dir;
  WritePages(dir.path(), 2, 5, 50);
  // A folder where "big.bmp" should go: the write fails as on a full disk.
  ASSERT_TRUE(CreateFolder(ScrollResultFileName(dir.path())));
  const std::vector<int> overlaps = {10};
  EXPECT_THROW(StitchScrollPages(dir.path(), 2, overlaps), Error);
  for (int n = 1; n <= 2; ++n) EXPECT_FALSE(FileExists(ScrollPageFileName(dir.path(), n)));
}

TEST(SuperScrollStitch, RemoveScrollFiles_PagesAndResult) {
  TempFolder dir;
  WritePages(dir.path(), 4, 2, 2);
  WriteFileBytes(ScrollResultFileName(dir.path()), std::vector<std::uint8_t>{1});
  RemoveScrollFiles(dir.path(), false);
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(FileExists(ScrollPageFileName(dir.path(), n)));
  EXPECT_TRUE(FileExists(ScrollResultFileName(dir.path())));
  RemoveScrollFiles(dir.path(), true);
  EXPECT_FALSE(FileExists(ScrollResultFileName(dir.path())));
}

}  // namespace
}  // namespace ocelot::capture

namespace ocelot::capture {
namespace {

// A page of a tall picture whose rows all differ: rows first .. first + height - 1.
imaging::Image Window(int width, int height, int first) {
  imaging::Image image(width, height, imaging::PixelFormat::TrueColour);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(first + y);
      p[1] = static_cast<std::uint8_t>((first + y) >> 8);
      p[2] = static_cast<std::uint8_t>(x * 9);
    }
  return image;
}

// The marker drawn not-xor in red along the last column.
void Mark(imaging::Image& image) {
  for (int y = 0; y < image.Height(); ++y) {
    std::uint8_t* p = image.Row(y) + (image.Width() - 1) * 3;
    p[0] = static_cast<std::uint8_t>(~p[0]);
    p[1] = static_cast<std::uint8_t>(~p[1]);
  }
}

TEST(SuperScrollPageOverlap, MarkerMovedWithTheContent) {
  imaging::Image previous = Window(6, 200, 0);
  Mark(previous);
  // Scrolled by 150 rows: the top 50 rows still carry the marker.
  imaging::Image current = Window(6, 200, 150);
  for (int y = 0; y < 50; ++y) std::memcpy(current.Row(y), previous.Row(150 + y), current.Stride());
  EXPECT_EQ(PageOverlap(previous, current), 50);
}

TEST(SuperScrollPageOverlap, MarkerLost_RowsDecide) {
  imaging::Image previous = Window(6, 200, 0);
  Mark(previous);
  const struct {
    int first, want;
  } cases[] = {{150, 50}, {199, 1}, {0, 200}, {200, 0}, {1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(PageOverlap(previous, Window(6, 200, c.first)), c.want) << c.first;
  // Different sizes never overlap.
  EXPECT_EQ(PageOverlap(previous, Window(6, 100, 150)), 0);
  EXPECT_EQ(RowsOverlap(previous, Window(5, 200, 150)), 0);
}

}  // namespace
}  // namespace ocelot::capture
