/*
 * Checks the editor's adjust-mode table against the imaging library. It covers each mode's opening
 * settings, the formula that turns the two slider positions into a library call, the colour
 * formulas at named positions, how far the random ripple can move pixels, and that every mode
 * accepts any image. Recomputed runs a mode's table operation with a fresh Random built from a
 * fixed seed, so repeated runs compare exactly. InPlace builds the expected image by applying the
 * library call to a true-colour working copy. Varied supplies the input whose bytes spread widely
 * enough that a wrong parameter changes the output.
 */
#include "editor/adjust_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "imaging/adjust.h"
#include "imaging/effects_blur.h"
#include "imaging/effects_colour.h"
#include "imaging/effects_distort.h"
#include "imaging/working_copy.h"

using namespace ocelot::editor;
using namespace ocelot::imaging;

namespace {

// 24 x 18 true-colour pixels whose bytes run through most of 0..255, so every formula
// changes something and a wrong parameter shows.
Image Varied() {
  Image img(24, 18, PixelFormat::TrueColour);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      std::uint8_t* p = img.Row(y) + 3 * x;
      // Bytes are stored blue, green, red. Blue rises 11 per column to 253 at x = 23 and green
      // rises 15 per row to 255 at y = 17. Red mixes both and wraps at 256, so for x = 23, y = 17
      // it is 1752 & 0xff = 216.
      p[0] = static_cast<std::uint8_t>(x * 11);
      p[1] = static_cast<std::uint8_t>(y * 15);
      p[2] = static_cast<std::uint8_t>((x * 37 + y * 53) & 0xff);
    }
  return img;
}

// The second slider t defaults to kSliderStart. The default seed 7 matches the Random(7) in the
// expected Noise case, so both sides draw the same numbers.
Image Recomputed(AdjustMode mode, const Image& image, int p, int t = kSliderStart, std::uint64_t seed = 7) {
  Random random(seed);
  return AdjustModeOf(mode).operation(image, p, t, random);
}

// A library operation on a working copy, as a test expects it.
Image InPlace(const Image& image, const std::function<void(Image&)>& change) {
  // The expected images are true colour, as the modes are required to return, even when the input
  // is gray or paletted.
  Image copy = TrueColourCopy(image);
  change(copy);
  return copy;
}

}  // namespace

TEST(AdjustModes, EachModeOpensWithItsCaptionLabelPositionAndControls) {
  // The label and the position are checked separately because they can differ: both tile modes
  // open at position 100 while their label reads "0".
  struct Case {
    AdjustMode mode;
    const char* caption;
    const char* label;
    int position;
    bool intensity, hourglass;
  } cases[] = {
      {AdjustMode::Brightness, "Brightness", "50", 50, false, false},
      {AdjustMode::Contrast, "Contrast", "50", 50, false, false},
      {AdjustMode::Saturation, "Saturation", "0", 0, false, false},
      {AdjustMode::Mosaic, "Mosaic", "0", 0, false, false},
      {AdjustMode::Fisheye, "FishEye", "0", 0, false, true},
      {AdjustMode::SplitBlur, "Split Blur", "0", 0, false, false},
      {AdjustMode::Noise, "Noise", "0", 0, false, false},
      {AdjustMode::RedEffect, "Color Effects: XRed", "0", 0, true, false},
      {AdjustMode::GreenEffect, "Color Effects: XGreen", "0", 0, true, false},
      {AdjustMode::BlueEffect, "Color Effects: XBlue", "0", 0, true, false},
      {AdjustMode::SqueezeHorizontal, "Squeeze: Horizontal", "0", 0, false, true},
      {AdjustMode::SqueezeTop, "Squeeze: Top", "0", 0, false, true},
      {AdjustMode::SqueezeBottom, "Squeeze: Bottom", "0", 0, false, true},
      {AdjustMode::SqueezeDiamond, "Squeeze: Diamond", "0", 0, false, true},
      {AdjustMode::SqueezeMiddle, "Squeeze: Middle", "0", 0, false, true},
      {AdjustMode::SqueezeRound, "Squeeze: Round", "0", 0, false, true},
      {AdjustMode::SqueezeDoubleRound, "Squeeze: Double-Round", "0", 0, false, true},
      {AdjustMode::SplitRound, "Split: Round", "0", 0, false, true},
      {AdjustMode::SplitTranspose, "Split: Transpose", "0", 0, false, true},
      {AdjustMode::RippleTooth, "Ripple: Tooth", "0", 0, false, false},
      {AdjustMode::RippleRandom, "Ripple: Random", "0", 0, false, false},
      {AdjustMode::TileNormal, "Tile: Normal", "0", 100, false, true},
      {AdjustMode::TileOverlap, "Tile: Overlap", "0", 100, false, true},
      {AdjustMode::Posterize, "Posterize", "0", 0, false, true},
      {AdjustMode::Solarize, "Solarize", "0", 0, false, true},
  };
  // Ties the table's length to kAdjustModeCount, so adding a mode stops this test compiling until
  // a row is written for it.
  static_assert(std::size(cases) == kAdjustModeCount);
  for (const Case& c : cases) {
    const AdjustModeInfo& info = AdjustModeOf(c.mode);
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(info.mode, c.mode);
    EXPECT_EQ(info.caption, c.caption);
    EXPECT_EQ(info.start_label, c.label);
    EXPECT_EQ(info.start_position, c.position);
    EXPECT_EQ(info.shows_intensity, c.intensity);
    EXPECT_EQ(info.shows_hourglass, c.hourglass);
    EXPECT_NE(info.operation, nullptr);
  }
}

// Every mode's slider-to-parameter formula, at the ends of the slider and inside.
TEST(AdjustModes, TheSlidersGiveEachOperationItsParameter) {
  const Image src = Varied();
  using Expected = std::function<Image(const Image&, int p, int t)>;
  struct Case {
    AdjustMode mode;
    Expected expected;
  } cases[] = {
      {AdjustMode::Brightness,
       [](const Image& i, int p, int) {
         // The slider runs 0..100 with 50 as neutral. For example, p = 100 lightens by 250, p = 0
         // darkens by 250, and p = 50 calls Darken with 0.
         return InPlace(i, [p](Image& c) { p > 50 ? Lighten(c, (p - 50) * 5) : Darken(c, (50 - p) * 5); });
       }},
      {AdjustMode::Contrast, [](const Image& i, int p, int) { return InPlace(i, [p](Image& c) { Contrast(c, (p - 50) * 5); }); }},
      {AdjustMode::Saturation, [](const Image& i, int p, int) { return InPlace(i, [p](Image& c) { Saturation(c, p * 15); }); }},
      {AdjustMode::Mosaic, [](const Image& i, int p, int) { return InPlace(i, [p](Image& c) { Mosaic(c, p); }); }},
      {AdjustMode::Fisheye, [](const Image& i, int p, int) { return Fisheye(i, (p + 71) / 100.0f); }},
      {AdjustMode::SplitBlur, [](const Image& i, int p, int) { return InPlace(i, [p](Image& c) { SplitBlur(c, p); }); }},
      {AdjustMode::Noise,
       [](const Image& i, int p, int) {
         // This uses the same seed that Recomputed passes, so the noise drawn on both sides is
         // identical.
         Random random(7);
         return InPlace(i, [&](Image& c) { Noise(c, p * 2, random); });
       }},
      {AdjustMode::RedEffect,
       [](const Image& i, int p, int t) { return InPlace(i, [=](Image& c) { ChannelThreshold(c, Channel::Red, t, p); }); }},
      {AdjustMode::GreenEffect,
       [](const Image& i, int p, int t) { return InPlace(i, [=](Image& c) { ChannelThreshold(c, Channel::Green, t, p); }); }},
      {AdjustMode::BlueEffect,
       [](const Image& i, int p, int t) { return InPlace(i, [=](Image& c) { ChannelThreshold(c, Channel::Blue, t, p); }); }},
      {AdjustMode::SqueezeHorizontal, [](const Image& i, int p, int) { return Squeeze(i, SqueezeShape::Horizontal, p); }},
      {AdjustMode::SqueezeTop, [](const Image& i, int p, int) { return Squeeze(i, SqueezeShape::Top, p); }},
      {AdjustMode::SqueezeBottom, [](const Image& i, int p, int) { return Squeeze(i, SqueezeShape::Bottom, p); }},
      {AdjustMode::SqueezeDiamond, [](const Image& i, int p, int) { return Squeeze(i, SqueezeShape::Diamond, p); }},
      {AdjustMode::SqueezeMiddle, [](const Image& i, int p, int) { return Squeeze(i, SqueezeShape::Middle, p); }},
      {AdjustMode::SqueezeRound, [](const Image& i, int p, int) { return Squeeze(i, SqueezeShape::Round, p * 2 + 1); }},
      {AdjustMode::SqueezeDoubleRound,
       [](const Image& i, int p, int) { return Squeeze(i, SqueezeShape::DoubleRound, p * 2 + 1); }},
      {AdjustMode::SplitRound, [](const Image& i, int p, int) { return Split(i, SplitShape::Round, p * 4 + 1); }},
      {AdjustMode::SplitTranspose, [](const Image& i, int p, int) { return Split(i, SplitShape::Transpose, p * 4 + 1); }},
      {AdjustMode::RippleTooth, [](const Image& i, int p, int) { return InPlace(i, [p](Image& c) { RippleTooth(c, p); }); }},
      {AdjustMode::TileNormal, [](const Image& i, int p, int) { return InPlace(i, [p](Image& c) { Tile(c, TileMode::Normal, p + 10); }); }},
      {AdjustMode::TileOverlap,
       [](const Image& i, int p, int) { return InPlace(i, [p](Image& c) { Tile(c, TileMode::Overlap, p + 10); }); }},
      {AdjustMode::Posterize, [](const Image& i, int p, int) { return Posterize(i, p + 1); }},
      {AdjustMode::Solarize, [](const Image& i, int p, int) { return Solarize(i, p + 1); }},
  };
  const struct {
    int p, t;
  } positions[] = {{0, 50}, {1, 0}, {3, 100}, {17, 40}, {50, 50}, {63, 20}, {100, 0}, {100, 100}};
  std::set<AdjustMode> covered;
  for (const Case& c : cases) {
    covered.insert(c.mode);
    for (const auto& at : positions) {
      // Traced, a Fisheye failure at p = 100 names the factor (100 + 71) / 100 = 1.71. A
      // SplitRound failure there names 4 * 100 + 1 = 401.
      SCOPED_TRACE(std::string(AdjustModeOf(c.mode).caption) + " p=" + std::to_string(at.p) + " t=" + std::to_string(at.t));
      const Image got = Recomputed(c.mode, src, at.p, at.t);
      EXPECT_EQ(got.Format(), PixelFormat::TrueColour);
      // Exact image equality holds only if the mode calls the same operation with the same derived
      // parameter and, for Noise, the same random sequence.
      EXPECT_TRUE(got == c.expected(src, at.p, at.t));
    }
  }
  // RippleRandom has no row in the table; its randomness is checked by the displacement test
  // below.
  EXPECT_EQ(covered.size(), static_cast<std::size_t>(kAdjustModeCount - 1));  // all but the random ripple
}

TEST(AdjustModes, TheColourFormulasAtTheirNamedPositions) {
  Image one(1, 1, PixelFormat::TrueColour);
  // The lambda returns a copy of one, so sample keeps its bytes when later calls rewrite the
  // shared pixel. Arguments are given in blue, green, red order.
  auto with = [&](std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    one.Row(0)[0] = b, one.Row(0)[1] = g, one.Row(0)[2] = r;
    return one;
  };
  auto bytes = [](const Image& i) { return std::vector<int>{i.Row(0)[0], i.Row(0)[1], i.Row(0)[2]}; };
  const Image sample = with(30, 60, 200);
  // The neutral positions leave the pixel as it was.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Brightness, sample, 50)), bytes(sample));
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Contrast, sample, 50)), bytes(sample));
  // Saturation's parameter is p * 15, so 17 gives 255, the value that leaves this pixel unchanged.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Saturation, sample, 17)), bytes(sample));
  // Brightness 100 lightens by 250, 0 darkens by 250.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Brightness, with(0, 255, 0), 100)), (std::vector<int>{250, 255, 250}));
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Brightness, with(255, 0, 255), 0)), (std::vector<int>{5, 0, 5}));
  // Contrast 100: 200 -> 271 limited; 127 stays; contrast 0 pulls 200 to 129.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Contrast, with(200, 127, 0), 100)), (std::vector<int>{255, 127, 0}));
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Contrast, with(200, 127, 200), 0)), (std::vector<int>{129, 127, 129}));
  // Saturation 0 is gray.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Saturation, with(30, 60, 90), 0)), (std::vector<int>{60, 60, 60}));
  // The red effect at its start (t = 50, p = 0) clears red only.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::RedEffect, with(30, 60, 90), 0, 50)), (std::vector<int>{30, 60, 0}));
  // ... and between the bounds sets it.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::GreenEffect, with(30, 60, 90), 70, 50)), (std::vector<int>{30, 255, 90}));
  // Posterize at 1 (step 2): 255 stays, 3 becomes 4, 1 becomes 0.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Posterize, with(255, 3, 1), 1)), (std::vector<int>{255, 4, 0}));
  // Solarize at 0 (threshold 1) inverts a pixel whose average is above 1, not one at 1.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Solarize, with(3, 3, 0), 0)), (std::vector<int>{252, 252, 255}));
  // These bytes sum to 4, which is 1 with integer division. That equals the threshold, so the
  // pixel is not inverted.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Solarize, with(3, 0, 1), 0)), (std::vector<int>{3, 0, 1}));
  // Noise at 0 leaves the pixel.
  EXPECT_EQ(bytes(Recomputed(AdjustMode::Noise, sample, 0)), bytes(sample));
}

TEST(AdjustModes, TheRandomRippleMovesPixelsDownTheirColumnByLessThanItsDepth) {
  const Image src = Varied();
  // Depth 0 must return the image unchanged.
  EXPECT_TRUE(Recomputed(AdjustMode::RippleRandom, src, 0) == src);
  const int depth = 5;
  const Image got = Recomputed(AdjustMode::RippleRandom, src, depth);
  bool moved = false;
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x) {
      const Rgb c = got.PixelColour(x, y);
      bool found = false;
      // Searches the same column from depth rows above down to the pixel's own row, clamped at the
      // top edge. Each output colour must come from one of those source pixels.
      for (int from = std::max(0, y - depth); from <= y && !found; ++from) found = src.PixelColour(x, from) == c;
      EXPECT_TRUE(found) << x << "," << y;
      moved = moved || !(c == src.PixelColour(x, y));
    }
  // Without this check, an operation that returned its input unchanged would pass the loop above.
  EXPECT_TRUE(moved);
}

// Any pixel format comes in (the editor image may be gray or paletted), positions outside
// the slider are brought inside, and images of one row or one column go through.
TEST(AdjustModes, EveryModeTakesAnyImage) {
  Image gray(5, 4, PixelFormat::Gray256);
  // i * 13 wraps when cast to a byte, which gives the 20 gray pixels a spread of values.
  for (std::size_t i = 0; i < gray.Pixels().size(); ++i) gray.Pixels()[i] = static_cast<std::uint8_t>(i * 13);
  gray.Palette() = GrayPalette(PixelFormat::Gray256);
  // The inputs include a single column, a single row and a single pixel, alongside the gray image
  // and the varied true-colour one.
  const Image inputs[] = {gray, Varied(), TrueColourCopy(Image(1, 9, PixelFormat::TrueColour)),
                          TrueColourCopy(Image(9, 1, PixelFormat::TrueColour)), Image(1, 1, PixelFormat::TrueColour)};
  for (int m = 0; m < kAdjustModeCount; ++m) {
    // This cast requires the modes to be numbered 0 through kAdjustModeCount - 1 with no gaps.
    const auto mode = static_cast<AdjustMode>(m);
    for (const Image& input : inputs)
      for (const int p : {-5, 0, 1, 50, 100, 250}) {
        SCOPED_TRACE(std::string(AdjustModeOf(mode).caption) + " " + std::to_string(input.Width()) + "x" +
                     std::to_string(input.Height()) + " p=" + std::to_string(p));
        // t is set to -p, so t also leaves the slider range: -250 at p = 250, and 5 at p = -5.
        const Image got = Recomputed(mode, input, p, -p);
        EXPECT_EQ(got.Width(), input.Width());
        EXPECT_EQ(got.Height(), input.Height());
        EXPECT_EQ(got.Format(), PixelFormat::TrueColour);
      }
    // Out of range is the nearest end.
    if (mode != AdjustMode::RippleRandom) {
      // A position of 250 with a second slider of 300 must match 100 with 100, meaning both are
      // clamped to the top end. RippleRandom is left out of this comparison.
      EXPECT_TRUE(Recomputed(mode, Varied(), 250, 300) == Recomputed(mode, Varied(), 100, 100))
          << AdjustModeOf(mode).caption;
    }
  }
}
