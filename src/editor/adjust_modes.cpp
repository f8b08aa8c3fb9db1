// The adjustment dialog's modes: the slider-to-parameter formulas of each operation.
#include "editor/adjust_modes.h"

#include <algorithm>
#include <array>

#include "imaging/adjust.h"
#include "imaging/effects_blur.h"
#include "imaging/effects_colour.h"
#include "imaging/effects_distort.h"
#include "imaging/working_copy.h"

namespace ocelot::editor {

namespace {

using imaging::Image;
using imaging::Random;

// Brings a slider position into 0..100: 130 becomes 100 and -5 becomes 0.
int Clamped(int position) { return std::clamp(position, kSliderMin, kSliderMax); }

// The in-place operations work on a fresh true-colour copy of the editor image.
template <typename Change>
Image OnWorkingCopy(const Image& editor_image, Change change) {
  // The editor image is only read. The change acts on the copy, which becomes the preview, so
  // every in-place operation sees true-colour pixels whatever the editor image's format.
  Image copy = imaging::TrueColourCopy(editor_image);
  change(copy);
  return copy;
}

Image Brightness(const Image& image, int p, int, Random&) {
  p = Clamped(p);
  return OnWorkingCopy(image, [p](Image& copy) {
    // Position 50 is neutral. Position 80 lightens by (80-50)*5 = 150, 20 darkens by 150, and 50
    // darkens by 0.
    if (p > 50)
      imaging::Lighten(copy, (p - 50) * 5);
    else
      imaging::Darken(copy, (50 - p) * 5);
  });
}

Image Contrast(const Image& image, int p, int, Random&) {
  p = Clamped(p);
  // Maps 0..100 onto -250..250, with 50 giving 0.
  return OnWorkingCopy(image, [p](Image& copy) { imaging::Contrast(copy, (p - 50) * 5); });
}

Image Saturation(const Image& image, int p, int, Random&) {
  p = Clamped(p);
  // Maps 0..100 onto 0..1500, so position 0 passes 0.
  return OnWorkingCopy(image, [p](Image& copy) { imaging::Saturation(copy, p * 15); });
}

Image Mosaic(const Image& image, int p, int, Random&) {
  p = Clamped(p);
  return OnWorkingCopy(image, [p](Image& copy) { imaging::Mosaic(copy, p); });
}

Image Fisheye(const Image& image, int p, int, Random&) {
  // The factor runs from 0.71 at position 0 to 1.71 at 100. This operation takes the editor image
  // directly, with no working copy.
  return imaging::Fisheye(image, static_cast<float>(Clamped(p) + 71) / 100.0f);
}

Image SplitBlur(const Image& image, int p, int, Random&) {
  p = Clamped(p);
  return OnWorkingCopy(image, [p](Image& copy) { imaging::SplitBlur(copy, p); });
}

Image Noise(const Image& image, int p, int, Random& random) {
  p = Clamped(p);
  // The amount is 0..200. The generator is not reseeded here, so its draws go on from wherever
  // earlier noise or ripples left it.
  return OnWorkingCopy(image, [p, &random](Image& copy) { imaging::Noise(copy, p * 2, random); });
}

// The chosen byte is 255 strictly between t (`sbTurb`) and p (`sbAdjust`), else 0.
template <imaging::Channel channel>
Image ColourEffect(const Image& image, int p, int t, Random&) {
  p = Clamped(p);
  // Both sliders are clamped, and t goes before p into ChannelThreshold.
  t = Clamped(t);
  return OnWorkingCopy(image, [p, t](Image& copy) { imaging::ChannelThreshold(copy, channel, t, p); });
}

template <imaging::SqueezeShape shape>
Image Squeeze(const Image& image, int p, int, Random&) {
  p = Clamped(p);
  // Round shapes get the odd value 2p+1 (p=10 gives 21); the other shapes take p as it is.
  const bool round = shape == imaging::SqueezeShape::Round || shape == imaging::SqueezeShape::DoubleRound;
  return imaging::Squeeze(image, shape, round ? p * 2 + 1 : p);
}

template <imaging::SplitShape shape>
Image Split(const Image& image, int p, int, Random&) {
  // The value is always odd and at least 1: positions 0..100 become 1..401.
  return imaging::Split(image, shape, Clamped(p) * 4 + 1);
}

Image RippleTooth(const Image& image, int p, int, Random&) {
  p = Clamped(p);
  return OnWorkingCopy(image, [p](Image& copy) { imaging::RippleTooth(copy, p); });
}

Image RippleRandom(const Image& image, int p, int, Random& random) {
  p = Clamped(p);
  return OnWorkingCopy(image, [p, &random](Image& copy) {
    // Reseeded from the clock on each recompute, so the same position gives a different ripple
    // each time.
    random.SeedFromClock();
    imaging::RippleRandom(copy, p, random);
  });
}

template <imaging::TileMode mode>
Image Tile(const Image& image, int p, int, Random&) {
  p = Clamped(p);
  // The tile value runs 10..110, never below 10.
  return OnWorkingCopy(image, [p](Image& copy) { imaging::Tile(copy, mode, p + 10); });
}

// Posterize and Solarize both pass Clamped(p) + 1, that is 1..101, so position 0 still passes 1.
Image Posterize(const Image& image, int p, int, Random&) { return imaging::Posterize(image, Clamped(p) + 1); }

Image Solarize(const Image& image, int p, int, Random&) { return imaging::Solarize(image, Clamped(p) + 1); }

using M = AdjustMode;
using imaging::Channel;
using imaging::SplitShape;
using imaging::SqueezeShape;
using imaging::TileMode;

// In the order of AdjustMode.
constexpr std::array<AdjustModeInfo, kAdjustModeCount> kModes = {{
    {M::Brightness, "Brightness", "50", 50, false, false, Brightness},
    {M::Contrast, "Contrast", "50", 50, false, false, Contrast},
    {M::Saturation, "Saturation", "0", 0, false, false, Saturation},
    {M::Mosaic, "Mosaic", "0", 0, false, false, Mosaic},
    {M::Fisheye, "FishEye", "0", 0, false, true, Fisheye},
    {M::SplitBlur, "Split Blur", "0", 0, false, false, SplitBlur},
    {M::Noise, "Noise", "0", 0, false, false, Noise},
    {M::RedEffect, "Color Effects: XRed", "0", 0, true, false, ColourEffect<Channel::Red>},
    {M::GreenEffect, "Color Effects: XGreen", "0", 0, true, false, ColourEffect<Channel::Green>},
    {M::BlueEffect, "Color Effects: XBlue", "0", 0, true, false, ColourEffect<Channel::Blue>},
    {M::SqueezeHorizontal, "Squeeze: Horizontal", "0", 0, false, true, Squeeze<SqueezeShape::Horizontal>},
    {M::SqueezeTop, "Squeeze: Top", "0", 0, false, true, Squeeze<SqueezeShape::Top>},
    {M::SqueezeBottom, "Squeeze: Bottom", "0", 0, false, true, Squeeze<SqueezeShape::Bottom>},
    {M::SqueezeDiamond, "Squeeze: Diamond", "0", 0, false, true, Squeeze<SqueezeShape::Diamond>},
    {M::SqueezeMiddle, "Squeeze: Middle", "0", 0, false, true, Squeeze<SqueezeShape::Middle>},
    {M::SqueezeRound, "Squeeze: Round", "0", 0, false, true, Squeeze<SqueezeShape::Round>},
    {M::SqueezeDoubleRound, "Squeeze: Double-Round", "0", 0, false, true, Squeeze<SqueezeShape::DoubleRound>},
    {M::SplitRound, "Split: Round", "0", 0, false, true, Split<SplitShape::Round>},
    {M::SplitTranspose, "Split: Transpose", "0", 0, false, true, Split<SplitShape::Transpose>},
    {M::RippleTooth, "Ripple: Tooth", "0", 0, false, false, RippleTooth},
    {M::RippleRandom, "Ripple: Random", "0", 0, false, false, RippleRandom},
    {M::TileNormal, "Tile: Normal", "0", 100, false, true, Tile<TileMode::Normal>},
    {M::TileOverlap, "Tile: Overlap", "0", 100, false, true, Tile<TileMode::Overlap>},
    {M::Posterize, "Posterize", "0", 0, false, true, Posterize},
    {M::Solarize, "Solarize", "0", 0, false, true, Solarize},
}};

}  // namespace

// Uses the enum's value as an index into kModes, so kModes must list its rows in AdjustMode's
// order for each mode to get its own row.
const AdjustModeInfo& AdjustModeOf(AdjustMode mode) { return kModes[static_cast<std::size_t>(mode)]; }

// A function-local static: it is built on the first call, its construction is thread-safe, and the
// same object serves the rest of the process.
imaging::Random& ProgramRandom() {
  static imaging::Random random;
  return random;
}

}  // namespace ocelot::editor
