// The modes of the adjustment dialog: one descriptor per slider-driven colour adjustment
// or effect of the editor, with the dialog's caption, the label and slider position it
// opens with, whether it shows the "Intensity" slider and the hourglass, and the
// operation that makes the preview from the editor image for the slider positions.
#pragma once

#include <string_view>

#include "imaging/image.h"
#include "imaging/random.h"

namespace ocelot::editor {

enum class AdjustMode {
  Brightness,
  Contrast,
  Saturation,
  Mosaic,
  Fisheye,
  SplitBlur,
  Noise,
  RedEffect,
  GreenEffect,
  BlueEffect,
  SqueezeHorizontal,
  SqueezeTop,
  SqueezeBottom,
  SqueezeDiamond,
  SqueezeMiddle,
  SqueezeRound,
  SqueezeDoubleRound,
  SplitRound,
  SplitTranspose,
  RippleTooth,
  RippleRandom,
  TileNormal,
  TileOverlap,
  Posterize,
  Solarize,
};
inline constexpr int kAdjustModeCount = static_cast<int>(AdjustMode::Solarize) + 1;

// The sliders: `sbAdjust` (p) and `sbTurb` (t), both 0 to 100 and 50 at creation.
inline constexpr int kSliderMin = 0;
inline constexpr int kSliderMax = 100;
inline constexpr int kSliderStart = 50;
inline constexpr int kSliderLargeStep = 10;

// The preview for slider positions p and t, made from a fresh true-colour working copy of
// the editor image (any pixel format); `random` is the generator noise draws from and the
// random ripple reseeds. Positions outside 0..100 are brought inside first.
using AdjustOperation = imaging::Image (*)(const imaging::Image& editor_image, int p, int t, imaging::Random& random);

struct AdjustModeInfo {
  AdjustMode mode;
  std::string_view caption;      // the dialog's caption
  std::string_view start_label;  // `lblPosition` when the dialog opens
  int start_position;            // `sbAdjust` when the dialog opens
  bool shows_intensity;          // "Intensity" and `sbTurb` are shown
  bool shows_hourglass;          // the recompute takes long enough for the hourglass
  AdjustOperation operation;
};

const AdjustModeInfo& AdjustModeOf(AdjustMode mode);

// The program's generator of noise and random ripples: one for the process, with a fixed
// seed at start; only the random ripple reseeds it (from the clock).
imaging::Random& ProgramRandom();

}  // namespace ocelot::editor
