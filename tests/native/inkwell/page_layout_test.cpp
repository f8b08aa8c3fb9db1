/*
 * Tests the inch sizes used to print a bitmap. DrawnSize gives a landscape image its share of the
 * page width and a portrait or square one its share of the height, keeping the aspect; an empty
 * bitmap or screen gives no size. PaperSize turns a printer's dots and dpi into inches and rejects
 * zero or negative values, and PageSize falls back to Letter.
 */
#include "inkwell/page_layout.h"

#include <gtest/gtest.h>

using namespace ocelot::inkwell;

// Worked case: 300 x 600 is portrait, so its height is 600 / 768 of 11 inches = 8.59375, and the
// aspect halves that to a width of 4.296875.
TEST(InkwellPageLayout, DrawnSizesKeepTheShareOfTheScreenAndTheAspect) {
  struct Case {
    const char* what;
    int w, h;
    SizeInches page;
    double sw, sh;
    SizeInches want;
  };
  const Case cases[] = {
      {"a full-screen capture fills the page width", 1024, 768, kLetterPage, 1024, 768, {8.5, 6.375}},
      {"a portrait image takes its share of the height", 300, 600, kLetterPage, 1024, 768, {4.296875, 8.59375}},
      {"a square counts as portrait", 384, 384, kLetterPage, 1024, 768, {5.5, 5.5}},
      {"a half-width landscape image", 512, 256, kLetterPage, 1024, 768, {4.25, 2.125}},
      {"wider than the screen runs off the page", 2048, 768, kLetterPage, 1024, 768, {17.0, 6.375}},
      {"on A4 the page's width counts", 1024, 768, {8.27, 11.69}, 1024, 768, {8.27, 6.2025}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto got = DrawnSize(c.w, c.h, c.page, c.sw, c.sh);
    ASSERT_TRUE(got.has_value());
    EXPECT_DOUBLE_EQ(got->width, c.want.width);
    EXPECT_DOUBLE_EQ(got->height, c.want.height);
  }
}

TEST(InkwellPageLayout, NoSizeForAnEmptyBitmapOrScreen) {
  EXPECT_FALSE(DrawnSize(0, 10, kLetterPage, 1024, 768));
  EXPECT_FALSE(DrawnSize(10, 0, kLetterPage, 1024, 768));
  EXPECT_FALSE(DrawnSize(10, 10, kLetterPage, 0, 768));
  EXPECT_FALSE(DrawnSize(10, 10, kLetterPage, 1024, 0));
}

// 5100 x 6600 at 600 dpi is 8.5 x 11, so PageSize of it equals kLetterPage.
TEST(InkwellPageLayout, ThePrintersPaperIsThePageLetterWithoutOne) {
  // A4 at 300 dpi as a printer reports it.
  const auto a4 = PaperSize(2480, 3508, 300, 300);
  ASSERT_TRUE(a4.has_value());
  EXPECT_DOUBLE_EQ(a4->width, 2480.0 / 300);
  EXPECT_DOUBLE_EQ(a4->height, 3508.0 / 300);
  EXPECT_EQ(PageSize(a4), *a4);
  EXPECT_EQ(PageSize(PaperSize(5100, 6600, 600, 600)), kLetterPage);
  // A printer that tells nothing usable.
  EXPECT_FALSE(PaperSize(0, 3508, 300, 300));
  EXPECT_FALSE(PaperSize(2480, 3508, 0, 300));
  EXPECT_FALSE(PaperSize(2480, -1, 300, 300));
  EXPECT_EQ(PageSize(std::nullopt), (SizeInches{8.5, 11.0}));
}
