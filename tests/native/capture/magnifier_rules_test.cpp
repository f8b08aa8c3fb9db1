// The magnifier's rules: the stored factor, the screen area for a mouse position and the
// magnified picture.
#include "capture/magnifier_rules.h"

#include <gtest/gtest.h>

using namespace ocelot::capture;

// Only 2, 4 and 8 are read, with surrounding spaces or a trailing line end allowed. Empty,
// unsupported or non-numeric text, and a number after a leading line end, all fall back to 2.
// ZoomFactorText writes the factor and CR LF, and writes 2 for an unsupported factor such as 5.
TEST(MagnifierRules, ZoomModeFileGivesTheFactor) {
  const struct {
    const char* text;
    int factor;
  } cases[] = {{"2\r\n", 2}, {"4\r\n", 4}, {"8\r\n", 8}, {"8", 8}, {" 4 \n", 4},
               {"", 2},      {"16\r\n", 2}, {"x", 2},     {"3", 2}, {"\r\n8", 2}};
  for (const auto& c : cases) EXPECT_EQ(ParseZoomFactor(c.text), c.factor) << '"' << c.text << '"';
  for (int f : {2, 4, 8}) EXPECT_EQ(ParseZoomFactor(ZoomFactorText(f)), f);
  EXPECT_EQ(ZoomFactorText(8), "8\r\n");
  EXPECT_EQ(ZoomFactorText(5), "2\r\n");
}

// Divides length by factor and rounds halves to even, never going below 1: 294/8 = 36.75 gives 37,
// 292/8 = 36.5 gives 36, 300/8 = 37.5 gives 38, and 2/8 = 0.25 gives 1.
TEST(MagnifierRules, SourceLengthRoundsHalvesToEven) {
  const struct {
    int length, factor, want;
  } cases[] = {{294, 8, 37}, {296, 8, 37}, {292, 8, 36}, {300, 8, 38}, {5, 2, 2}, {7, 2, 4}, {6, 4, 2}, {2, 8, 1}, {0, 4, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(MagnifiedSourceLength(c.length, c.factor), c.want) << c.length << " / " << c.factor;
}

// Rectangles are left, top, right, bottom. At 8X a 294 × 200 view needs 37 × 25 screen pixels
// starting at the mouse. Near the right edge 1270 + 37 passes 1280, so the rectangle shifts left
// to 1243.
TEST(MagnifierRules, SourceStartsAtTheMouseAndStaysOnTheScreen) {
  const struct {
    int x, y, factor;
    ScreenRect want;
  } cases[] = {
      {300, 200, 8, {300, 200, 337, 225}},     // 294 x 200 shown at 8X
      {300, 200, 2, {300, 200, 447, 300}},
      {1270, 200, 8, {1243, 200, 1280, 225}},  // right edge
      {300, 1020, 4, {300, 974, 374, 1024}},   // bottom edge
      {1279, 1023, 2, {1133, 924, 1280, 1024}},
      {-5, -9, 8, {0, 0, 37, 25}},             // off the screen's top left
  };
  for (const auto& c : cases)
    EXPECT_EQ(MagnifiedSource(c.x, c.y, 294, 200, c.factor, 1280, 1024), c.want) << c.x << "," << c.y << " " << c.factor;
  // An image larger than the screen shows the whole screen.
  EXPECT_EQ(MagnifiedSource(50, 50, 2000, 900, 1, 640, 480), (ScreenRect{0, 0, 640, 480}));
}

TEST(MagnifierRules, MagnifyRepeatsEachPixel) {
  ocelot::imaging::Image src(3, 2, ocelot::imaging::PixelFormat::TrueColour);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      // Each pixel's first byte is read back as b and its third as the first Rgb member, so x
      // lands in b and 200 in the first member.
      auto* p = src.Row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = 200;
    }
  const auto big = Magnify(src, 24, 16);
  ASSERT_EQ(big.Width(), 24);
  ASSERT_EQ(big.Height(), 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(big.PixelColour(x, y), (ocelot::imaging::Rgb{200, static_cast<std::uint8_t>(y / 8), static_cast<std::uint8_t>(x / 8)})) << x << "," << y;
  // Not a whole multiple: the last source pixel still reaches the last column.
  const auto odd = Magnify(src, 7, 3);
  EXPECT_EQ(odd.PixelColour(0, 0).b, 0);
  EXPECT_EQ(odd.PixelColour(6, 2).b, 2);
  EXPECT_EQ(odd.PixelColour(6, 2).g, 1);
  // All three checks agree with column × 3 / 7 rounded down: 6 × 3 / 7 = 2.57 gives 2, and 3 × 3 /
  // 7 = 1.29 gives 1.
  EXPECT_EQ(SourceIndex(6, 7, 3), 2);
  EXPECT_EQ(SourceIndex(2, 7, 3), 0);
  EXPECT_EQ(SourceIndex(3, 7, 3), 1);
}

TEST(MagnifierRules, NothingGrabbedYetIsWhite) {
  const auto white = Magnify(ocelot::imaging::Image{}, 5, 4);
  ASSERT_EQ(white.Width(), 5);
  ASSERT_EQ(white.Height(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(white.PixelColour(x, y), (ocelot::imaging::Rgb{255, 255, 255}));
}
