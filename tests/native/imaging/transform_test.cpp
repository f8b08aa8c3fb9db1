/*
 * Tests the geometric transforms on small images built from literal values. Flips and right-angle
 * turns keep the format and palette and move index bytes exactly. Odd angles grow to the bounding
 * box with white corners and take the nearest pixel, and RotatedSize must predict Rotate's size
 * without building the image. Mirrors copy the first half over the second and return true colour
 * even for empty input. Wave shifts, the aspect-fitting rules, Resize, the library's own sin and
 * cos, half-even rounding and StretchPlain's centre sampling each get worked cases.
 */
#include "imaging/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/error.h"
#include "imaging/pixel_math.h"

using namespace ocelot::imaging;

namespace {

// A true-colour image whose pixel (x, y) has all three bytes = values[y][x].
Image Gray(const std::vector<std::vector<std::uint8_t>>& values) {
  // The width comes from the first row, so values needs at least one row and rows of equal length.
  Image img(static_cast<int>(values[0].size()), static_cast<int>(values.size()), PixelFormat::TrueColour);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) std::fill_n(img.Row(y) + 3 * x, 3, values[y][x]);
  return img;
}

// An indexed image whose pixel bytes are the given indexes, row by row.
Image Indexed(int w, int h, std::vector<std::uint8_t> bytes) {
  // The bytes are copied without a size check, so the caller must pass exactly w * h of them.
  Image img(w, h, PixelFormat::Colour256);
  std::copy(bytes.begin(), bytes.end(), img.Pixels().begin());
  // All 256 entries share one colour, so comparisons rest on the index bytes alone.
  img.Palette().assign(256, Rgb{1, 2, 3});
  return img;
}

// Copying the pixels into a vector lets EXPECT_EQ print the bytes on failure.
std::vector<std::uint8_t> Bytes(const Image& img) { return {img.Pixels().begin(), img.Pixels().end()}; }

}  // namespace

// A horizontal flip reverses each row, {1, 2, 3} to {3, 2, 1}, and a vertical flip swaps the two
// rows.
TEST(Flip, HorizontalAndVertical_MirrorPixelsAndKeepFormat) {
  const Image src = Indexed(3, 2, {1, 2, 3, 4, 5, 6});
  const Image h = FlipHorizontal(src);
  EXPECT_EQ(Bytes(h), (std::vector<std::uint8_t>{3, 2, 1, 6, 5, 4}));
  EXPECT_EQ(h.Format(), PixelFormat::Colour256);
  EXPECT_EQ(h.Palette(), src.Palette());
  EXPECT_EQ(Bytes(FlipVertical(src)), (std::vector<std::uint8_t>{4, 5, 6, 1, 2, 3}));
  EXPECT_EQ(FlipHorizontal(Gray({{10, 20}})), Gray({{20, 10}}));
  EXPECT_TRUE(FlipHorizontal(Image()).Empty());
}

// A 90-degree turn makes output row 0 from the left column read bottom-up, {4, 1}, so the turn is
// clockwise; 450 acts as 90, -90 as 270 and 360 as 0.
TEST(Rotate, RightAngles_AreExactTurns) {
  // 1 2 3
  // 4 5 6
  const Image src = Indexed(3, 2, {1, 2, 3, 4, 5, 6});
  const struct { double degrees; int w; std::vector<std::uint8_t> bytes; } cases[] = {
      {0, 3, {1, 2, 3, 4, 5, 6}},   {360, 3, {1, 2, 3, 4, 5, 6}}, {90, 2, {4, 1, 5, 2, 6, 3}},
      {450, 2, {4, 1, 5, 2, 6, 3}}, {180, 3, {6, 5, 4, 3, 2, 1}}, {270, 2, {3, 6, 2, 5, 1, 4}},
      {-90, 2, {3, 6, 2, 5, 1, 4}},
  };
  for (const auto& c : cases) {
    const Image out = Rotate(src, c.degrees);
    EXPECT_EQ(out.Width(), c.w) << c.degrees;
    EXPECT_EQ(out.Format(), PixelFormat::Colour256) << c.degrees;
    EXPECT_EQ(Bytes(out), c.bytes) << c.degrees;
  }
}

TEST(Rotate, NinetyOf200x100_Gives100x200) {
  const Image out = Rotate(Image(200, 100, PixelFormat::TrueColour), 90);
  EXPECT_EQ(out.Width(), 100);
  EXPECT_EQ(out.Height(), 200);
}

// The corners fall outside the turned rectangle and come out white, while the centre falls inside
// and stays black.
TEST(Rotate, FortyFive_EnlargesToBoundingBoxWithWhiteCorners) {
  Image src(200, 100, PixelFormat::TrueColour);  // black
  const Image out = Rotate(src, 45);
  EXPECT_EQ(out.Format(), PixelFormat::TrueColour);
  EXPECT_EQ(out.Width(), 213);  // ceil(300 x cos 45) = ceil(212.13)
  EXPECT_EQ(out.Height(), 213);
  EXPECT_EQ(out.PixelColour(0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(out.PixelColour(212, 212), (Rgb{255, 255, 255}));
  EXPECT_EQ(out.PixelColour(106, 106), (Rgb{0, 0, 0}));
}

// Rotate builds each image, and RotatedSize must agree with it, including a 0 x 5 image and -270
// degrees.
TEST(Rotate, RotatedSize_IsTheSizeRotateGives_WithoutTurningAnything) {
  struct Case {
    int w, h;
    double degrees;
  };
  const Case cases[] = {{200, 100, 0},  {200, 100, 90}, {200, 100, -270}, {200, 100, 45}, {9, 9, 45},
                        {1, 300, 45},   {300, 1, 30},   {1, 1, 17},       {7, 3, 359},    {0, 5, 45}};
  for (const Case& c : cases) {
    const Image out = Rotate(Image(c.w, c.h, PixelFormat::Gray256), c.degrees);
    EXPECT_EQ(RotatedSize(c.w, c.h, c.degrees), (Size{out.Width(), out.Height()}))
        << c.w << " x " << c.h << " by " << c.degrees;
  }
  // A long thin image turned by 45 degrees: far too large to make, yet its size is known.
  const Size thin = RotatedSize(1, 7000000, 45);  // 7000001 x cos 45 = 4949748.2
  EXPECT_EQ(thin.width, 4949749);
  EXPECT_EQ(thin.height, 4949749);
  // Sizes too big for int stop at INT_MAX, and a NaN angle is refused with invalid_argument.
  EXPECT_EQ(RotatedSize(2000000000, 2000000000, 45).width, INT_MAX);
  EXPECT_THROW(RotatedSize(10, 10, std::nan("")), std::invalid_argument);
}

TEST(Rotate, OddAngle_SamplesNearestPixelClockwise) {
  // 9 x 9 turned by 45 degrees gives 13 x 13 with the same centre pixel; the marker three
  // pixels right of the centre moves down-right (clockwise on screen), to (+2, +2).
  std::vector<std::vector<std::uint8_t>> v(9, std::vector<std::uint8_t>(9, 0));
  v[4][4] = 100;
  v[4][7] = 50;
  const Image out = Rotate(Gray(v), 45);
  ASSERT_EQ(out.Width(), 13);
  ASSERT_EQ(out.Height(), 13);
  EXPECT_EQ(out.PixelColour(6, 6).r, 100);
  EXPECT_EQ(out.PixelColour(8, 8).r, 50);
  EXPECT_EQ(out.PixelColour(8, 4).r, 0);
  // The corner lies outside the turned square and is filled with white.
  EXPECT_EQ(out.PixelColour(0, 0).r, 255);
}

// At width 4, pixels 1 and 2 are copied reversed over 3 and 4, giving 1 2 2 1. At width 5 the
// middle pixel 3 stays. Indexed input comes back as true colour.
TEST(Mirror, RightAndDown_CopyTheFirstHalfOverTheSecond) {
  EXPECT_EQ(MirrorRight(Gray({{1, 2, 3, 4}})), Gray({{1, 2, 2, 1}}));
  EXPECT_EQ(MirrorRight(Gray({{1, 2, 3, 4, 5}})), Gray({{1, 2, 3, 2, 1}}));
  EXPECT_EQ(MirrorDown(Gray({{7}, {8}, {9}})), Gray({{7}, {8}, {7}}));
  EXPECT_EQ(MirrorDown(Gray({{7}, {8}, {9}, {6}})), Gray({{7}, {8}, {8}, {7}}));
  EXPECT_EQ(MirrorRight(Indexed(2, 1, {5, 6})).Format(), PixelFormat::TrueColour);
}

TEST(Mirror, NoColumnsOrNoRows_GiveTheEmptyImageBack) {
  // Sanitizers watch for the reads outside the image these once made.
  const struct { int w, h; PixelFormat format; } cases[] = {
      {0, 3, PixelFormat::TrueColour}, {4, 0, PixelFormat::TrueColour}, {0, 0, PixelFormat::TrueColour},
      {0, 5, PixelFormat::Colour256},  {1, 1, PixelFormat::TrueColour},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const Image src(c.w, c.h, c.format);
    // Each mirror runs through a plain function pointer and must keep the size and return true
    // colour.
    for (Image (*mirror)(const Image&) : {MirrorRight, MirrorDown}) {
      const Image out = mirror(src);
      EXPECT_EQ(out.Width(), c.w);
      EXPECT_EQ(out.Height(), c.h);
      EXPECT_EQ(out.Format(), PixelFormat::TrueColour);
    }
  }
}

// Every pixel is expected back in place, so each shift this amplitude gives must round to zero.
TEST(Wave, SmallestAmplitude_LeavesImageUnchanged) {
  const Image src = Gray({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  Image dst(3, 3, PixelFormat::TrueColour);
  Wave(src, dst, 0.05, 0.01, 0.01, false);
  EXPECT_EQ(dst, src);
}

TEST(Wave, RowShiftPastTheEdge_WrapsOrKeepsPreviousValue) {
  // Y(1) = round(2 sin(1 / (2 / pi))) = 2, Y(0) = 0; X(x) = 0 for every column.
  const Image src = Gray({{1, 2, 3, 4, 5}, {11, 12, 13, 14, 15}});
  const double dy = 2.0 / kPi;
  // Row 1 shifts left by 2. Without wrapping, the last two columns keep the 99 already in kept;
  // with wrapping they take 11 and 12 from the row's start.
  Image kept = Gray({{0, 0, 0, 0, 0}, {99, 99, 99, 99, 99}});
  Wave(src, kept, 2.0, 1e9, dy, false);
  EXPECT_EQ(kept, Gray({{1, 2, 3, 4, 5}, {13, 14, 15, 99, 99}}));
  Image wrapped(5, 2, PixelFormat::TrueColour);
  Wave(src, wrapped, 2.0, 1e9, dy, true);
  EXPECT_EQ(wrapped, Gray({{1, 2, 3, 4, 5}, {13, 14, 15, 11, 12}}));
}

// The sizes match but the formats differ, a Gray256 destination against a true-colour source, and
// that alone is refused.
TEST(Wave, MismatchedBitmaps_AreRefused) {
  Image dst(2, 2, PixelFormat::Gray256);
  EXPECT_THROW(Wave(Image(2, 2, PixelFormat::TrueColour), dst, 1, 1, 1, false), std::invalid_argument);
}

// 400 x 200 into 100 x 100 is bound by width, giving 100 x 50. A square into 50 x 80 gives 50 x
// 50. Without keeping the aspect the requested size comes back as given, and a zero side throws.
TEST(ResizeTarget, AspectRules_ShrinkOnePixelAtATime) {
  const struct { int w0, h0, w, h; bool keep; Size expected; } cases[] = {
      {400, 200, 100, 100, true, {100, 50}},
      {400, 200, 300, 100, true, {201, 100}},  // round(202 x 0.5) = 101 > 100, round(100.5) = 100
      {200, 400, 100, 100, true, {50, 100}},
      {100, 100, 50, 80, true, {50, 50}},
      {400, 200, 640, 480, false, {640, 480}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResizeTarget(c.w0, c.h0, c.w, c.h, c.keep), c.expected) << c.w0 << "x" << c.h0 << " to " << c.w << "x" << c.h;
  EXPECT_THROW(ResizeTarget(400, 200, 100, 0, true), std::invalid_argument);
}

// Resize uses the fitted 201 x 100 from ResizeTarget and returns true colour from a Gray256
// source.
TEST(Resize, KeepAspect_ResamplesToTheFittedSize) {
  const Image out = Resize(Image(400, 200, PixelFormat::Gray256), 300, 100, true);
  EXPECT_EQ(out.Width(), 201);
  EXPECT_EQ(out.Height(), 100);
  EXPECT_EQ(out.Format(), PixelFormat::TrueColour);
}

// The error from the resampler for an empty source reaches Resize's caller unchanged.
TEST(Resize, EmptyImage_ThrowsTooSmall) {
  try {
    Resize(Image(), 10, 10, false);
    FAIL() << "no error";
  } catch (const ocelot::Error& e) {
    EXPECT_STREQ(e.what(), "Source bitmap too small");
  }
}

TEST(PixelMath, SinCos_AgreeWithTheCLibraryToRoundingError) {
  // Our own sin and cos give the rotation and wave the same bits in every build; they must
  // still be the functions they claim to be, across the wave's argument range.
  for (double x = -2000.0; x <= 400000.0; x += 37.77) {
    EXPECT_NEAR(Sin(x), std::sin(x), 1e-12) << x;
    EXPECT_NEAR(Cos(x), std::cos(x), 1e-12) << x;
  }
  EXPECT_EQ(Sin(0.0), 0.0);
  EXPECT_EQ(Cos(0.0), 1.0);
  // Ties go to the even neighbour on both signs: 2.5 gives 2 and -3.5 gives -4.
  EXPECT_EQ(RoundHalfEven(2.5), 2.0);
  EXPECT_EQ(RoundHalfEven(-3.5), -4.0);
}

TEST(StretchPlain, TakesThePixelUnderEachTargetCentre) {
  Image src(4, 2, PixelFormat::TrueColour);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) src.Row(y)[3 * x] = static_cast<std::uint8_t>(10 * y + x);
  const Image half = StretchPlain(src, 2, 1);
  // Column (2x + 1) * 4 / 4 and row (2y + 1) * 2 / 2: pixels (1, 1) and (3, 1).
  EXPECT_EQ(half.Row(0)[0], src.Row(1)[3]);
  EXPECT_EQ(half.Row(0)[3], src.Row(1)[9]);
  // For 8 x 4, target column 7 reads (2 * 7 + 1) * 4 / 16 = 3 and target row 3 reads (2 * 3 + 1) *
  // 2 / 8 = 1, so byte 21 of row 3 matches byte 9 of row 1.
  const Image wide = StretchPlain(src, 8, 4);
  EXPECT_EQ(wide.Row(0)[0], src.Row(0)[0]);
  EXPECT_EQ(wide.Row(3)[21], src.Row(1)[9]);
  Image indexed(2, 1, PixelFormat::Colour256);
  indexed.Palette() = {Rgb{1, 2, 3}, Rgb{4, 5, 6}};
  indexed.Row(0)[1] = 1;
  // Column (2 * 0 + 1) * 2 / 2 = 1 holds index 1, so the true-colour result takes palette entry 1.
  const Image one = StretchPlain(indexed, 1, 1);
  EXPECT_EQ(one.Format(), PixelFormat::TrueColour);
  EXPECT_EQ(one.PixelColour(0, 0), (Rgb{4, 5, 6}));
  EXPECT_THROW(StretchPlain(Image(), 1, 1), ocelot::Error);
}
