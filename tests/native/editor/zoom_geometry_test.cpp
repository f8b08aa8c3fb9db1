/*
 * Checks the geometry of a zoomed, scrollable image view: how many screen pixels a zoomed length
 * takes, and which image pixel each displayed pixel shows and back. It also checks where scroll
 * bars appear and how the image is centred and scrolled, how a rezoom keeps the centre point,
 * which image pixels must be stretched to repaint a client area, how a dragged band is clamped,
 * and how a displayed area is copied out as true colour. The ViewLayout from LayoutView feeds
 * Rezoom, PlanStretch, DisplayedCorner, OnDisplayedImage and DisplayedToClient, so most tests
 * build one first.
 */
#include "editor/zoom_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

using namespace ocelot;
using namespace ocelot::editor;

namespace {

// Formats a rectangle as {left,top,right,bottom} for failure messages.
std::string Show(const EditRect& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

// A true-colour image whose every pixel has a colour of its own.
imaging::Image Numbered(int w, int h) {
  imaging::Image image(w, h, imaging::PixelFormat::TrueColour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each true-colour pixel is three bytes reached through Row(y); at the 40 x 30 size used
      // here x, y and x + y all fit a byte, so no colour repeats.
      std::uint8_t* p = image.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(x + y);
    }
  return image;
}

// A 200 x 150 frame with 16-pixel scroll bars; beside both bars 184 x 134 is left, as the layout
// rows show.
const ViewFrame kFrame200x150{200, 150, 16, 16};

}  // namespace

// The displayed length is length x percent / 100 truncated, with the percent first held to
// 10..500. For example, 7 at 75 % is 525 / 100 = 5, and 40 at 900 % is held to 500 %, giving 200.
// A nonzero length never shows as 0 pixels, while 0 stays 0.
TEST(ZoomGeometry, DisplayedLengthTruncatesKeepsOnePixelAndHoldsTheZoomRange) {
  const struct {
    int length, percent, displayed;
  } table[] = {
      {0, 100, 0},        {40, 100, 40},     {40, 10, 4},       {5, 10, 1},  // 0.5 still shows one pixel
      {7, 75, 5},                                                            // 5.25 truncated
      {3840, 500, 19200}, {3840, 25, 960},   {1, 10, 1},        {40, 125, 50},
      {40, 5, 4},         {40, 900, 200},    {40, -3, 4},                    // held to 10..500
  };
  for (const auto& row : table)
    EXPECT_EQ(DisplayedLength(row.length, row.percent), row.displayed) << row.length << " at " << row.percent;
  EXPECT_EQ(ClampZoom(9), 10);
  EXPECT_EQ(ClampZoom(501), 500);
  EXPECT_EQ(ClampZoom(275), 275);
}

// A displayed index maps to index x length / displayed length, truncated. At 400 % of 40 the
// displayed length is 160, and index 159 gives 159 x 40 / 160 = 39.75, so 39. At 150 % of 3 the
// displayed length is 4, and index 3 gives 9 / 4, so 2.
TEST(ZoomGeometry, DisplayedPixelsMapToImagePixelsByTruncation) {
  const struct {
    int length, percent, displayed_index, image_index;
  } table[] = {
      {40, 400, 0, 0},  {40, 400, 3, 0},  {40, 400, 4, 1},   {40, 400, 159, 39},
      {40, 50, 3, 6},   {40, 50, 19, 38},                     // every other pixel
      {40, 75, 1, 1},   {40, 75, 2, 2},   {40, 75, 3, 4},    // 30 displayed pixels for 40
      {3, 150, 3, 2},   {3, 150, 1, 0},                       // 4 displayed pixels for 3
  };
  for (const auto& row : table) {
    const int dl = DisplayedLength(row.length, row.percent);
    EXPECT_EQ(ImageIndexOf(row.displayed_index, row.length, dl), row.image_index)
        << row.length << " at " << row.percent << ", displayed " << row.displayed_index;
  }
}

// For image index i, FirstDisplayedOf must give the first displayed index that shows i, so the run
// showing i is FirstDisplayedOf(i) up to, but not including, FirstDisplayedOf(i + 1). This is
// checked for every displayed pixel at every zoom in steps of 5 %, along with both ends, 0 and
// length.
TEST(ZoomGeometry, FirstDisplayedOfAgreesWithTheMappingAtEveryZoom) {
  for (const int length : {1, 3, 7, 40, 641})
    for (int percent = kMinZoomPercent; percent <= kMaxZoomPercent; percent += 5) {
      const int dl = DisplayedLength(length, percent);
      ASSERT_EQ(FirstDisplayedOf(0, length, dl), 0);
      ASSERT_EQ(FirstDisplayedOf(length, length, dl), dl);
      for (int d = 0; d < dl; ++d) {
        const int i = ImageIndexOf(d, length, dl);
        ASSERT_TRUE(i >= 0 && i < length) << length << " at " << percent << ", displayed " << d;
        // d lies in the run of displayed pixels that show image pixel i.
        ASSERT_LE(FirstDisplayedOf(i, length, dl), d) << length << " at " << percent << ", displayed " << d;
        ASSERT_LT(d, FirstDisplayedOf(i + 1, length, dl)) << length << " at " << percent << ", displayed " << d;
      }
    }
}

// A 40 x 30 image in the 200 x 150 frame is centred at ((200 - 40) / 2, (150 - 30) / 2) = (80,
// 60). A 300 x 30 image needs only a horizontal bar, leaving height 134, a scroll range of 300 -
// 200 = 100, an x origin of minus the scroll, and a top of (134 - 30) / 2 = 52. When one bar's 16
// pixels leave the other side too short, both bars appear, as 300 x 140 does against height 134.
// Scrolls are held to 0..max, and a frame smaller than the bars leaves a 0 x 0 client.
TEST(ZoomGeometry, LayoutShowsBarsOnlyWhenNeededAndCentresWhatFits) {
  const struct {
    const char* name;
    int w, h, percent;
    ViewFrame frame;
    int scroll_x, scroll_y;
    bool hbar, vbar;
    int client_w, client_h, max_x, max_y, out_scroll_x, out_scroll_y, origin_x, origin_y;
  } table[] = {
      {"empty image", 0, 0, 500, kFrame200x150, 30, 30, false, false, 200, 150, 0, 0, 0, 0, 100, 75},
      {"smaller, centred", 40, 30, 100, kFrame200x150, 0, 0, false, false, 200, 150, 0, 0, 0, 0, 80, 60},
      {"exactly the frame", 200, 150, 100, kFrame200x150, 5, 5, false, false, 200, 150, 0, 0, 0, 0, 0, 0},
      {"wider only", 300, 30, 100, kFrame200x150, 40, 0, true, false, 200, 134, 100, 0, 40, 0, -40, 52},
      {"the horizontal bar leaves too little height", 300, 140, 100, kFrame200x150, 0, 0, true, true, 184, 134, 116,
       6, 0, 0, 0, 0},
      {"the vertical bar leaves too little width", 190, 160, 100, kFrame200x150, 0, 3, true, true, 184, 134, 6, 26, 0,
       3, 0, -3},
      {"higher only, narrow enough beside the bar", 184, 160, 100, kFrame200x150, 0, 0, false, true, 184, 150, 0, 10,
       0, 0, 0, 0},
      {"scroll held within range", 300, 30, 100, kFrame200x150, 500, -5, true, false, 200, 134, 100, 0, 100, 0, -100,
       52},
      {"400 % of a small image", 40, 30, 400, ViewFrame{100, 80, 16, 16}, 20, 15, true, true, 84, 64, 76, 56, 20, 15,
       -20, -15},
      {"a frame smaller than the bars", 40, 30, 100, ViewFrame{10, 10, 16, 16}, 0, 0, true, true, 0, 0, 40, 30, 0, 0,
       0, 0},
  };
  for (const auto& row : table) {
    const ViewLayout l = LayoutView(row.w, row.h, row.percent, row.frame, row.scroll_x, row.scroll_y);
    EXPECT_EQ(l.horizontal_bar, row.hbar) << row.name;
    EXPECT_EQ(l.vertical_bar, row.vbar) << row.name;
    EXPECT_EQ(l.client_width, row.client_w) << row.name;
    EXPECT_EQ(l.client_height, row.client_h) << row.name;
    EXPECT_EQ(l.max_scroll_x, row.max_x) << row.name;
    EXPECT_EQ(l.max_scroll_y, row.max_y) << row.name;
    EXPECT_EQ(l.scroll_x, row.out_scroll_x) << row.name;
    EXPECT_EQ(l.scroll_y, row.out_scroll_y) << row.name;
    EXPECT_EQ(l.origin_x, row.origin_x) << row.name;
    EXPECT_EQ(l.origin_y, row.origin_y) << row.name;
    // CanScroll must be true exactly when either scroll range is positive.
    EXPECT_EQ(l.CanScroll(), row.max_x > 0 || row.max_y > 0) << row.name;
  }
}

// At 500 % of 40 x 30 the view is 200 x 150, and scroll (50, 35) puts the client centre (50, 40)
// on displayed (100, 75), which is image pixel (20, 15); at 300 % the scroll becomes (60 - 50, 45
// - 40) = (10, 5). At 100 % the image fits and is centred, yet its centre still maps to (20, 15),
// giving (50, 35) at 500 %.
TEST(ZoomGeometry, RezoomKeepsTheImagePointAtTheCentre) {
  // 116 x 96 leaves 100 x 80 beside both bars.
  const ViewFrame frame{116, 96, 16, 16};
  const struct {
    const char* name;
    int w, h, percent, scroll_x, scroll_y, new_percent, expect_x, expect_y;
  } table[] = {
      // Centre on image pixel (20, 15): at 300 % that is displayed (60, 45).
      {"zoom out, still scrolled", 40, 30, 500, 50, 35, 300, 10, 5},
      {"from a centred image to a scrolled one", 40, 30, 100, 0, 0, 500, 50, 35},
      {"zoom out until it fits", 40, 30, 500, 50, 35, 100, 0, 0},
      // Centre on (30, 22) at 500 %: at 400 % (70, 48) is past the end, held at (60, 40).
      {"held at the end of the range", 40, 30, 500, 100, 70, 400, 60, 40},
      {"nothing to keep for an empty image", 0, 0, 500, 0, 0, 200, 0, 0},
  };
  for (const auto& row : table) {
    const ViewLayout before = LayoutView(row.w, row.h, row.percent, frame, row.scroll_x, row.scroll_y);
    // Rezoom takes only the previous layout and the frame, with no image, and must still reach the
    // displayed width a fresh layout would give at the new percent.
    const ViewLayout after = Rezoom(before, row.new_percent, frame);
    EXPECT_EQ(after.percent, row.new_percent) << row.name;
    EXPECT_EQ(after.displayed_width, DisplayedLength(row.w, row.new_percent)) << row.name;
    EXPECT_EQ(after.scroll_x, row.expect_x) << row.name;
    EXPECT_EQ(after.scroll_y, row.expect_y) << row.name;
  }
}

// PlanStretch turns a client area into the image pixels it touches and the client rectangle those
// pixels cover. At 400 % scrolled (20, 15), the whole 84 x 64 client is displayed 20..104 by
// 15..79, which means columns up to 104 / 4 = 26 and rows up to 79 / 4 = 19.75, so source {5, 3,
// 26, 20}. Those land at 5 x 4 - 20 = 0 to 84 and 3 x 4 - 15 = -3 to 65, so partly shown pixels
// are drawn whole. At 50 %, five displayed columns need image columns 10 to 19.
TEST(ZoomGeometry, PlanStretchTakesOnlyTheImagePixelsOfTheAskedArea) {
  const ViewLayout centred = LayoutView(40, 30, 100, kFrame200x150, 0, 0);        // origin (80, 60)
  const ViewLayout zoomed = LayoutView(40, 30, 400, ViewFrame{100, 80, 16, 16}, 20, 15);  // client 84 x 64
  const ViewLayout halved = LayoutView(40, 30, 50, kFrame200x150, 0, 0);          // 20 x 15 at (90, 67)
  const struct {
    const char* name;
    const ViewLayout& layout;
    EditRect area, source, destination;
  } table[] = {
      {"100 %, the whole client", centred, {0, 0, 200, 150}, {0, 0, 40, 30}, {80, 60, 120, 90}},
      {"100 %, a strip through the image", centred, {100, 0, 105, 150}, {20, 0, 25, 30}, {100, 60, 105, 90}},
      {"400 % scrolled, the whole client", zoomed, {0, 0, 84, 64}, {5, 3, 26, 20}, {0, -3, 84, 65}},
      {"400 % scrolled, one displayed pixel", zoomed, {10, 10, 11, 11}, {7, 6, 8, 7}, {8, 9, 12, 13}},
      {"50 %, part of the image", halved, {95, 70, 100, 75}, {10, 6, 19, 15}, {95, 70, 100, 75}},
  };
  for (const auto& row : table) {
    const StretchPlan plan = PlanStretch(row.layout, row.area);
    EXPECT_EQ(plan.source, row.source) << row.name << ": " << Show(plan.source);
    EXPECT_EQ(plan.destination, row.destination) << row.name << ": " << Show(plan.destination);
  }
  // Areas wholly on the gray around the image, and any area over an empty image, yield an empty
  // plan.
  EXPECT_TRUE(PlanStretch(centred, {0, 0, 80, 150}).Empty()) << "the gray left of the image";
  EXPECT_TRUE(PlanStretch(centred, {120, 90, 200, 150}).Empty()) << "the gray below right";
  EXPECT_TRUE(PlanStretch(LayoutView(0, 0, 100, kFrame200x150, 0, 0), {0, 0, 200, 150}).Empty()) << "no image";
}

// For many zooms, scrolls and areas, the destination must cover the part of the area over the
// image and stay within the displayed image, while an area that misses the image must give an
// empty plan.
TEST(ZoomGeometry, PlanStretchCoversTheAskedAreaWithWholeDisplayedPixels) {
  for (const int percent : {10, 25, 75, 100, 125, 275, 500})
    for (const int scroll : {0, 7, 33}) {
      const ViewLayout l = LayoutView(97, 61, percent, ViewFrame{120, 90, 16, 16}, scroll, scroll);
      const EditRect image = l.ImageOnClient();
      for (const EditRect area : {EditRect{0, 0, 120, 90}, EditRect{13, 5, 14, 77}, EditRect{31, 29, 87, 30}}) {
        const StretchPlan plan = PlanStretch(l, area);
        const EditRect wanted{std::max(area.left, image.left), std::max(area.top, image.top),
                              std::min(area.right, image.right), std::min(area.bottom, image.bottom)};
        if (wanted.Width() <= 0 || wanted.Height() <= 0) {
          EXPECT_TRUE(plan.Empty());
          continue;
        }
        const std::string where = std::to_string(percent) + " % scrolled " + std::to_string(scroll) + " " + Show(area);
        EXPECT_LE(plan.destination.left, wanted.left) << where;
        EXPECT_LE(plan.destination.top, wanted.top) << where;
        EXPECT_GE(plan.destination.right, wanted.right) << where;
        EXPECT_GE(plan.destination.bottom, wanted.bottom) << where;
        // Never past the displayed image, and the edges are those of the source pixels.
        EXPECT_GE(plan.destination.left, image.left) << where;
        EXPECT_LE(plan.destination.right, image.right) << where;
        // The destination's left edge, less the origin, must be where the first source column
        // begins on screen, and its bottom must be where the row after the last source row begins.
        EXPECT_EQ(plan.destination.left - l.origin_x, FirstDisplayedOf(plan.source.left, 97, l.displayed_width)) << where;
        EXPECT_EQ(plan.destination.bottom - l.origin_y, FirstDisplayedOf(plan.source.bottom, 61, l.displayed_height))
            << where;
      }
    }
}

// Each corner goes from client to displayed coordinates by subtracting the origin, then the band
// is held to the displayed size and its corners ordered. For example, (400, 300) becomes (340,
// 255), held to (80, 60). A press at (5, 50) on the gray lands at x -55, held to 0, so that band
// has no width.
TEST(ZoomGeometry, BandCornersAreHeldWithinTheDisplayedImageAndNormalised) {
  const ViewLayout l = LayoutView(40, 30, 200, kFrame200x150, 0, 0);  // 80 x 60 at (60, 45)
  const struct {
    const char* name;
    ZoomPoint press, release;
    EditRect band;
  } table[] = {
      {"down and right", {70, 51}, {91, 72}, {10, 6, 31, 27}},
      {"up and left", {91, 72}, {70, 51}, {10, 6, 31, 27}},
      {"up and right", {70, 72}, {91, 51}, {10, 6, 31, 27}},
      {"past the right and bottom edges", {130, 90}, {400, 300}, {70, 45, 80, 60}},
      {"past the left and top edges", {70, 51}, {-20, 3}, {0, 0, 10, 6}},
      {"from the gray to the gray across the image", {0, 0}, {199, 149}, {0, 0, 80, 60}},
      {"a straight line down has no width", {70, 51}, {70, 90}, {10, 6, 10, 45}},
      {"all on the gray to the left has no width", {5, 50}, {40, 90}, {0, 5, 0, 45}},
  };
  for (const auto& row : table) {
    // The clamping is done by BandRect from the displayed size it is given, as the direct call
    // with corners (-5, 90) and (100, -1) shows.
    const EditRect band = BandRect(DisplayedCorner(l, row.press), DisplayedCorner(l, row.release),
                                   l.displayed_width, l.displayed_height);
    EXPECT_EQ(band, row.band) << row.name << ": " << Show(band);
  }
  EXPECT_EQ(DisplayedToClient(l, {10, 6, 31, 27}), (EditRect{70, 51, 91, 72}));
  EXPECT_EQ(BandRect({-5, 90}, {100, -1}, 80, 60), (EditRect{0, 0, 80, 60}));
}

// The displayed image is half-open: with origin (60, 45) and size 80 x 60, client (139, 104) is
// its last pixel, and x 140 or y 105 is off it.
TEST(ZoomGeometry, OnlyDisplayedPixelsAreOnTheImage) {
  const ViewLayout l = LayoutView(40, 30, 200, kFrame200x150, 0, 0);  // 80 x 60 at (60, 45)
  const struct {
    ZoomPoint client;
    bool on;
  } table[] = {{{60, 45}, true}, {{139, 104}, true}, {{140, 60}, false}, {{100, 105}, false},
               {{59, 60}, false}, {{100, 44}, false}};
  for (const auto& row : table)
    EXPECT_EQ(OnDisplayedImage(l, row.client), row.on) << row.client.x << "," << row.client.y;
  EXPECT_FALSE(OnDisplayedImage(LayoutView(0, 0, 100, kFrame200x150, 0, 0), {100, 75})) << "no image";
}

// Pixel (i, j) of the copy must equal the image pixel at ((left + i) x 40 / displayed width, (top
// + j) x 30 / displayed height), the truncating map used on screen. At 75 % the displayed image is
// 30 x 22, since 22.5 is truncated. A rectangle past the displayed image is cut to it: 70..95 by
// 50..75 at 200 % keeps 70..80 by 50..60, giving 10 x 10.
TEST(ZoomGeometry, DisplayedAreaIsWhatTheZoomShows) {
  const imaging::Image image = Numbered(40, 30);
  const struct {
    const char* name;
    int percent;
    EditRect rect;
    int width, height;
  } table[] = {
      {"100 %: the image's own pixels", 100, {3, 4, 20, 9}, 17, 5},
      {"200 %: each pixel doubled", 200, {11, 6, 31, 27}, 20, 21},
      {"50 %: every other pixel", 50, {2, 1, 12, 9}, 10, 8},
      {"75 %", 75, {0, 0, 30, 22}, 30, 22},
      {"clipped to the displayed image", 200, {70, 50, 95, 75}, 10, 10},
  };
  for (const auto& row : table) {
    const imaging::Image area = DisplayedArea(image, row.rect, row.percent);
    ASSERT_EQ(area.Width(), row.width) << row.name;
    ASSERT_EQ(area.Height(), row.height) << row.name;
    EXPECT_EQ(area.Format(), imaging::PixelFormat::TrueColour) << row.name;
    const int dw = DisplayedLength(40, row.percent), dh = DisplayedLength(30, row.percent);
    for (int j = 0; j < area.Height(); ++j)
      for (int i = 0; i < area.Width(); ++i) {
        const int sx = (row.rect.left + i) * 40 / dw, sy = (row.rect.top + j) * 30 / dh;
        ASSERT_EQ(area.PixelColour(i, j), image.PixelColour(sx, sy)) << row.name << " at " << i << "," << j;
      }
  }
  // At 200 % this rectangle starts on the second half of a pair: displayed column 11 shows
  // image column 5, columns 12 and 13 show 6.
  const imaging::Image doubled = DisplayedArea(image, {11, 6, 31, 27}, 200);
  EXPECT_EQ(doubled.PixelColour(0, 0), image.PixelColour(5, 3));
  EXPECT_EQ(doubled.PixelColour(1, 0), image.PixelColour(6, 3));
  EXPECT_EQ(doubled.PixelColour(2, 1), image.PixelColour(6, 3));
  EXPECT_EQ(doubled.PixelColour(2, 2), image.PixelColour(6, 4));
}

// The eight index bytes go straight into the pixel buffer, first row then second, and each
// displayed pixel is looked up in the palette. At 200 % displayed (7, 0) shows image (3, 0), which
// holds index 9, and (0, 3) shows image (0, 1), index 2.
TEST(ZoomGeometry, DisplayedAreaOfAnIndexedImageIsTrueColourThroughThePalette) {
  imaging::Image image(4, 2, imaging::PixelFormat::Colour16);
  image.Palette() = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const std::uint8_t indices[8] = {0, 1, 2, 9, 2, 1, 0, 0};  // 9 is beyond the palette
  std::copy(indices, indices + 8, image.Pixels().begin());
  const imaging::Image area = DisplayedArea(image, {0, 0, 8, 4}, 200);
  ASSERT_EQ(area.Width(), 8);
  ASSERT_EQ(area.Format(), imaging::PixelFormat::TrueColour);
  EXPECT_EQ(area.PixelColour(0, 0), (imaging::Rgb{255, 0, 0}));
  EXPECT_EQ(area.PixelColour(3, 1), (imaging::Rgb{0, 255, 0}));
  EXPECT_EQ(area.PixelColour(5, 0), (imaging::Rgb{0, 0, 255}));
  EXPECT_EQ(area.PixelColour(7, 0), (imaging::Rgb{0, 0, 0})) << "an index beyond the palette is black";
  EXPECT_EQ(area.PixelColour(0, 3), (imaging::Rgb{0, 0, 255}));
}

// No width, no height, a rectangle wholly past the 80 x 60 displayed image, or a
// default-constructed image each give an empty result rather than an error.
TEST(ZoomGeometry, EmptyRectanglesAndImagesGiveAnEmptyArea) {
  const imaging::Image image = Numbered(40, 30);
  EXPECT_TRUE(DisplayedArea(image, {10, 6, 10, 45}, 200).Empty()) << "no width";
  EXPECT_TRUE(DisplayedArea(image, {10, 6, 30, 6}, 200).Empty()) << "no height";
  EXPECT_TRUE(DisplayedArea(image, {90, 70, 120, 80}, 200).Empty()) << "outside the displayed image";
  EXPECT_TRUE(DisplayedArea(imaging::Image(), {0, 0, 10, 10}, 100).Empty()) << "no image";
}

TEST(ZoomGeometry, AnAreaTooLargeToHoldIsRefused) {
  // 3840 x 2160 at 500 % displays 19200 x 10800 pixels: 622 MB in true colour.
  const imaging::Image image(3840, 2160, imaging::PixelFormat::TrueColour);
  // The oversized request must throw std::length_error, while a 1920 x 1080 part at the same zoom
  // must still be produced.
  EXPECT_THROW(DisplayedArea(image, {0, 0, 19200, 10800}, 500), std::length_error);
  EXPECT_EQ(DisplayedArea(image, {0, 0, 1920, 1080}, 500).Width(), 1920);
}
