// The editor's preview recomputes, one per dialog mode, at a representative slider position,
// shared by the native benchmark (Google Benchmark) and the Windows one (plain timing under
// Wine). A recompute is what the dialog does at each slider movement: a fresh copy of the
// editor image and the operation on it. Operations that read a source and return a new
// image take the editor image itself as their source; their result is the fresh image.
#pragma once

#include <array>

#include "imaging/adjust.h"
#include "imaging/effects_blur.h"
#include "imaging/effects_colour.h"
#include "imaging/effects_distort.h"
#include "imaging/image.h"
#include "imaging/random.h"
#include "imaging/transform.h"

namespace ocelot::bench {

// Runs one recompute from `editor`; `preview` holds the result afterwards. For the wave the
// preview is the dialog's preview bitmap, written over without being cleared.
using PreviewRecompute = void (*)(const imaging::Image& editor, imaging::Image& preview);

struct PreviewMode {
  const char* name;        // also the key of the ImageMagick twin in the compare script
  const char* parameters;  // slider position and the operation's parameter
  PreviewRecompute run;
};

namespace preview_detail {

using imaging::Image;

inline imaging::Random& NoiseRandom() {
  static imaging::Random random(7);
  return random;
}

template <imaging::SqueezeShape kShape, int kAmount>
void SqueezeMode(const Image& e, Image& p) { p = imaging::Squeeze(e, kShape, kAmount); }

template <imaging::SplitShape kShape>
void SplitMode(const Image& e, Image& p) { p = imaging::Split(e, kShape, 201); }

template <imaging::TileMode kMode>
void TileRun(const Image& e, Image& p) {
  p = e;
  imaging::Tile(p, kMode, 60);
}

}  // namespace preview_detail

inline constexpr std::array<PreviewMode, 28> kPreviewModes{{
    {"Lighten", "p 75: lighten 125",
     [](const imaging::Image& e, imaging::Image& p) { p = e; imaging::Lighten(p, 125); }},
    {"Darken", "p 25: darken 125",
     [](const imaging::Image& e, imaging::Image& p) { p = e; imaging::Darken(p, 125); }},
    {"Contrast", "p 75: k 125",
     [](const imaging::Image& e, imaging::Image& p) { p = e; imaging::Contrast(p, 125); }},
    {"Saturation", "p 50: k 750",
     [](const imaging::Image& e, imaging::Image& p) { p = e; imaging::Saturation(p, 750); }},
    {"SplitBlur", "p 50: distance 50",
     [](const imaging::Image& e, imaging::Image& p) { p = e; imaging::SplitBlur(p, 50); }},
    {"Noise", "p 50: range 100",
     [](const imaging::Image& e, imaging::Image& p) {
       p = e;
       imaging::Noise(p, 100, preview_detail::NoiseRandom());
     }},
    {"Mosaic", "p 50: block 50",
     [](const imaging::Image& e, imaging::Image& p) { p = e; imaging::Mosaic(p, 50); }},
    {"Fisheye", "p 50: amount 1.21",
     [](const imaging::Image& e, imaging::Image& p) { p = imaging::Fisheye(e, 1.21f); }},
    {"Smooth", "immediate", [](const imaging::Image& e, imaging::Image& p) { p = imaging::Smooth(e); }},
    {"Sharpen", "immediate", [](const imaging::Image& e, imaging::Image& p) { p = imaging::Sharpen(e); }},
    {"Emboss", "immediate", [](const imaging::Image& e, imaging::Image& p) { p = imaging::Emboss(e); }},
    {"Posterize", "p 50: step 51",
     [](const imaging::Image& e, imaging::Image& p) { p = imaging::Posterize(e, 51); }},
    {"Solarize", "p 50: threshold 51",
     [](const imaging::Image& e, imaging::Image& p) { p = imaging::Solarize(e, 51); }},
    {"Wave", "x, y, z 10000, 10000, 500: A 25, Dx = Dy 100, wrap",
     [](const imaging::Image& e, imaging::Image& p) {
       if (p.Width() != e.Width() || p.Height() != e.Height()) p = e;  // the dialog's preview
       imaging::Wave(e, p, 25.0, 100.0, 100.0, true);
     }},
    {"ChannelThreshold", "t 25, p 75: red, low 25, high 75",
     [](const imaging::Image& e, imaging::Image& p) {
       p = e;
       imaging::ChannelThreshold(p, imaging::Channel::Red, 25, 75);
     }},
    {"SqueezeHorizontal", "p 50: amount 50",
     preview_detail::SqueezeMode<imaging::SqueezeShape::Horizontal, 50>},
    {"SqueezeTop", "p 50: amount 50", preview_detail::SqueezeMode<imaging::SqueezeShape::Top, 50>},
    {"SqueezeBottom", "p 50: amount 50", preview_detail::SqueezeMode<imaging::SqueezeShape::Bottom, 50>},
    {"SqueezeDiamond", "p 50: amount 50", preview_detail::SqueezeMode<imaging::SqueezeShape::Diamond, 50>},
    {"SqueezeMiddle", "p 50: amount 50", preview_detail::SqueezeMode<imaging::SqueezeShape::Middle, 50>},
    {"SqueezeRound", "p 50: amount 101", preview_detail::SqueezeMode<imaging::SqueezeShape::Round, 101>},
    {"SqueezeDoubleRound", "p 50: amount 101",
     preview_detail::SqueezeMode<imaging::SqueezeShape::DoubleRound, 101>},
    {"SplitRound", "p 50: amount 201", preview_detail::SplitMode<imaging::SplitShape::Round>},
    {"SplitTranspose", "p 50: amount 201", preview_detail::SplitMode<imaging::SplitShape::Transpose>},
    {"RippleTooth", "p 50: depth 50",
     [](const imaging::Image& e, imaging::Image& p) { p = e; imaging::RippleTooth(p, 50); }},
    {"RippleRandom", "p 50: depth 50",
     [](const imaging::Image& e, imaging::Image& p) {
       p = e;
       imaging::Random random;
       random.SeedFromClock();
       imaging::RippleRandom(p, 50, random);
     }},
    {"TileNormal", "p 50: side 60", preview_detail::TileRun<imaging::TileMode::Normal>},
    {"TileOverlap", "p 50: side 60", preview_detail::TileRun<imaging::TileMode::Overlap>},
}};

}  // namespace ocelot::bench
