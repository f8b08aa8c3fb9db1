// Geometric transforms: exact flips and right-angle turns, sampled rotation, mirrors, wave.
#include "imaging/transform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/error.h"
#include "imaging/pixel_math.h"
#include "imaging/resample.h"
#include "imaging/working_copy.h"

namespace ocelot::imaging {
namespace {

// The blank image has the source's format, palette and resolution, so indexed images keep their
// colours through flips and quarter turns. Its pixels are left as the Image constructor makes
// them, and each of its three callers overwrites all of them.
Image SameKind(const Image& image, int width, int height) {
  Image out(width, height, image.Format());
  out.Palette() = image.Palette();
  out.Dpi() = image.Dpi();
  return out;
}

// Exact clockwise turn by a quarter (1), half (2) or three quarters (3).
Image TurnQuarters(const Image& image, int quarters) {
  const int w = image.Width(), h = image.Height();
  const int bpp = image.BytesPerPixel();
  // Quarter and three-quarter turns swap the sides, and the resolution's axes are swapped with
  // them so each axis keeps its own dots per inch.
  const bool swap = quarters != 2;
  Image out = SameKind(image, swap ? h : w, swap ? w : h);
  if (swap) out.Dpi() = Resolution{image.Dpi().y, image.Dpi().x};
  for (int v = 0; v < out.Height(); ++v) {
    std::uint8_t* d = out.Row(v);
    for (int u = 0; u < out.Width(); ++u, d += bpp) {
      int x = 0, y = 0;
      switch (quarters) {
        // Each target pixel (u, v) reads back from the source. For w = 3 and h = 2 the target is 2
        // x 3, and (0, 0) reads source (0, 1), the bottom-left pixel, which a clockwise turn puts
        // top-left.
        case 1: x = v; y = h - 1 - u; break;
        case 2: x = w - 1 - u; y = h - 1 - v; break;
        // Three quarters: target (0, 0) reads source (w - 1, 0), the top-right corner.
        default: x = w - 1 - v; y = u; break;
      }
      std::memcpy(d, image.Row(y) + static_cast<std::size_t>(x) * bpp, static_cast<std::size_t>(bpp));
    }
  }
  return out;
}

int Wrap(int v, int n) {
  // The C++ remainder keeps the sign of v, so a negative result is lifted by n: Wrap(-1, 5) gives
  // -1 + 5 = 4. n must be positive, and Wave returns before calling this on an empty image.
  const int m = v % n;
  return m < 0 ? m + n : m;
}

}  // namespace

Image FlipHorizontal(const Image& image) {
  Image out = SameKind(image, image.Width(), image.Height());
  const int w = image.Width(), bpp = image.BytesPerPixel();
  for (int y = 0; y < image.Height(); ++y) {
    const std::uint8_t* s = image.Row(y);
    std::uint8_t* d = out.Row(y);
    for (int x = 0; x < w; ++x)
      std::memcpy(d + static_cast<std::size_t>(w - 1 - x) * bpp, s + static_cast<std::size_t>(x) * bpp,
                  static_cast<std::size_t>(bpp));
  }
  return out;
}

Image FlipVertical(const Image& image) {
  Image out = SameKind(image, image.Width(), image.Height());
  for (int y = 0; y < image.Height(); ++y)
    std::memcpy(out.Row(image.Height() - 1 - y), image.Row(y), image.Stride());
  return out;
}

namespace {

// Quarter turns (0 to 3) of a whole angle congruent to a right angle; nothing otherwise.
std::optional<int> ExactQuarterTurns(double degrees) {
  // Angles with a fraction are sampled, not turned exactly. The 1e15 bound keeps the cast to long
  // long in range, and larger angles take the sampled path.
  if (degrees != std::floor(degrees) || std::fabs(degrees) >= 1e15) return std::nullopt;
  const auto whole = static_cast<long long>(degrees);
  // Normalised into 0..359 even for negative angles: -90 gives -90 + 360 = 270, which is three
  // quarters.
  const long long turn = ((whole % 360) + 360) % 360;
  if (turn % 90 != 0) return std::nullopt;
  return static_cast<int>(turn / 90);
}

// The bounding box of the turned corners; the small allowance keeps an extent that is a
// whole number up to rounding error from growing by a pixel.
int TurnedExtent(double a, double b) {
  // Example: sides 100 x 50 at 45 degrees give 70.71 + 35.36 = 106.07, rounded up to 107. A sum
  // that should be whole but came out as 100.0000000001 stays 100. Non-positive extents give 0,
  // and sums at or past INT_MAX are clamped before the cast.
  const double extent = std::ceil(a + b - 1e-9);
  if (extent <= 0) return 0;
  return extent >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(extent);
}

}  // namespace

Size RotatedSize(int width, int height, double degrees) {
  if (!std::isfinite(degrees)) throw std::invalid_argument("rotation angle is not a number");
  if (const std::optional<int> quarters = ExactQuarterTurns(degrees))
    return *quarters % 2 == 0 ? Size{width, height} : Size{height, width};
  const double rad = degrees * kPi / 180.0;
  // Only magnitudes matter for the bounding box, so angles that differ only in sign or by a half
  // turn give the same size.
  const double c = std::fabs(Cos(rad)), s = std::fabs(Sin(rad));
  return Size{TurnedExtent(width * c, height * s), TurnedExtent(width * s, height * c)};
}

Image Rotate(const Image& image, double degrees) {
  if (!std::isfinite(degrees)) throw std::invalid_argument("rotation angle is not a number");
  if (const std::optional<int> quarters = ExactQuarterTurns(degrees)) {
    // A zero turn returns the image unchanged, pixel format included.
    if (*quarters == 0) return image;
    return TurnQuarters(image, *quarters);
  }
  const Image src = TrueColourCopy(image);
  const int w = src.Width(), h = src.Height();
  const double rad = degrees * kPi / 180.0;
  const double c = Cos(rad), s = Sin(rad);
  const Size turned = RotatedSize(w, h, degrees);
  Image out = WhiteImage(turned.width, turned.height);
  // The resolution is kept as it is, not swapped, for any sampled angle.
  out.Dpi() = src.Dpi();
  for (int v = 0; v < out.Height(); ++v) {
    // du and dv are the offsets of the target pixel's centre from the target's centre. Turning
    // them back by the angle, then adding the source centre less half a pixel, gives a source
    // index. The two centres coincide, so the middle of the target samples the middle of the
    // source.
    const double dv = v + 0.5 - out.Height() / 2.0;
    std::uint8_t* d = out.Row(v);
    for (int u = 0; u < out.Width(); ++u, d += 3) {
      const double du = u + 0.5 - out.Width() / 2.0;
      const int x = RoundToInt(du * c + dv * s + w / 2.0 - 0.5);
      const int y = RoundToInt(-du * s + dv * c + h / 2.0 - 0.5);
      // A source position outside the image leaves the white already in the target.
      if (x < 0 || x >= w || y < 0 || y >= h) continue;
      std::memcpy(d, src.Row(y) + static_cast<std::size_t>(x) * 3, 3);
    }
  }
  return out;
}

Image MirrorRight(const Image& image) {
  Image out = TrueColourCopy(image);
  if (out.Empty()) return out;  // no column to mirror
  const int w = out.Width();
  for (int y = 0; y < out.Height(); ++y) {
    std::uint8_t* row = out.Row(y);
    for (int a = 0; a <= w / 2; ++a)
      std::memmove(row + static_cast<std::size_t>(w - 1 - a) * 3, row + static_cast<std::size_t>(a) * 3, 3);
  }
  return out;
}

Image MirrorDown(const Image& image) {
  Image out = TrueColourCopy(image);
  if (out.Empty()) return out;  // no row to mirror
  const int h = out.Height();
  for (int r = 0; r <= h / 2; ++r) {
    // The middle row of an odd height would be copied onto itself, which memcpy does not allow, so
    // it is skipped and keeps its own pixels.
    if (h - 1 - r != r) std::memcpy(out.Row(h - 1 - r), out.Row(r), out.Stride());
  }
  return out;
}

void Wave(const Image& source, Image& destination, double amplitude, double x_divisor,
          double y_divisor, bool wrap) {
  if (source.Width() != destination.Width() || source.Height() != destination.Height() ||
      source.Format() != destination.Format())
    throw std::invalid_argument("wave bitmaps differ in size or format");
  // Zero divisors are refused before any pixel is touched, since x / 0 would feed infinity or NaN
  // into Sin.
  if (x_divisor == 0 || y_divisor == 0) throw std::invalid_argument("wave divisor 0");
  const int w = source.Width(), h = source.Height(), bpp = source.BytesPerPixel();
  if (w == 0 || h == 0) return;
  std::vector<int> col_shift(static_cast<std::size_t>(w)), row_shift(static_cast<std::size_t>(h));
  // Shifts are worked out once per column and once per row, so Sin runs w + h times rather than
  // once per pixel.
  for (int x = 0; x < w; ++x) col_shift[static_cast<std::size_t>(x)] = RoundToInt(amplitude * Sin(x / x_divisor));
  for (int y = 0; y < h; ++y) row_shift[static_cast<std::size_t>(y)] = RoundToInt(amplitude * Sin(y / y_divisor));
  for (int y = 0; y < h; ++y) {
    std::uint8_t* d = destination.Row(y);
    // The row's shift moves the sample sideways and each column's shift moves it up or down, so
    // the two waves cross.
    const int dx = row_shift[static_cast<std::size_t>(y)];
    for (int x = 0; x < w; ++x, d += bpp) {
      int sx = x + dx;
      int sy = y + col_shift[static_cast<std::size_t>(x)];
      if (wrap) {
        // Example with w = 10: sx = -3 wraps to 7, and sx = 12 wraps to 2.
        sx = Wrap(sx, w);
        sy = Wrap(sy, h);
      } else if (sx < 0 || sx >= w || sy < 0 || sy >= h) {
        // The destination pixel is left as it was.
        continue;
      }
      std::memcpy(d, source.Row(sy) + static_cast<std::size_t>(sx) * bpp, static_cast<std::size_t>(bpp));
    }
  }
}

Size ResizeTarget(int image_width, int image_height, int width, int height, bool keep_aspect) {
  if (width < 1 || height < 1) throw std::invalid_argument("resize to less than one pixel");
  Size t{width, height};
  // Without a proportion to keep (an empty image) the request stands.
  if (!keep_aspect || image_width <= 0 || image_height <= 0) return t;
  // Landscape images keep the requested width and derive the height, while square and portrait
  // ones keep the height and derive the width. Requested sides only ever shrink. Example: 400 x
  // 300 asked for 200 x 90 has a ratio of 0.75. The width drops from 200 until 120 x 0.75 = 90
  // fits (121 would give 91), so the target is 120 x 90.
  if (image_height < image_width) {
    const double ratio = static_cast<double>(image_height) / image_width;
    do {
      t.height = RoundToInt(t.width * ratio);
      if (t.height > height) --t.width;
    } while (t.height > height);
  } else {
    const double ratio = static_cast<double>(image_width) / image_height;
    do {
      t.width = RoundToInt(t.height * ratio);
      if (t.width > width) --t.height;
    } while (t.width > width);
  }
  return t;
}

Image Resize(const Image& image, int width, int height, bool keep_aspect) {
  const Size t = ResizeTarget(image.Width(), image.Height(), width, height, keep_aspect);
  return Resample(image, t.width, t.height, ResampleFilter::Lanczos3);
}

}  // namespace ocelot::imaging

namespace ocelot::imaging {

Image StretchPlain(const Image& image, int width, int height) {
  // The empty check comes first, so an empty image with a negative size throws Error, not
  // invalid_argument.
  if (image.Empty()) throw Error(ErrorKind::Limit, "Source bitmap too small");
  if (width < 0 || height < 0) throw std::invalid_argument("negative stretch size");
  Image converted;
  if (image.Format() != PixelFormat::TrueColour) converted = TrueColourCopy(image);
  // A true-colour image is read in place; others are read through the converted copy, which lives
  // until the function returns.
  const Image& source = image.Format() == PixelFormat::TrueColour ? image : converted;
  Image out(width, height, PixelFormat::TrueColour);
  out.Dpi() = image.Dpi();
  const auto sw = static_cast<std::int64_t>(source.Width()), sh = static_cast<std::int64_t>(source.Height());
  // With width 0 the column table is empty and each row copies nothing; with height 0 no source
  // row is read.
  std::vector<int> column(static_cast<std::size_t>(width));
  // 64-bit products keep (2x + 1) x sw from overflowing on wide images. The index stays below sw
  // because 2x + 1 < 2 x width. Example: sw = 3 and width = 2 pick columns 0 and 2 (3 / 4 and 9 /
  // 4, truncated).
  for (int x = 0; x < width; ++x) column[static_cast<std::size_t>(x)] = static_cast<int>((2 * x + 1) * sw / (2 * width));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = source.Row(static_cast<int>((2 * y + 1) * sh / (2 * std::int64_t{height})));
    std::uint8_t* d = out.Row(y);
    for (int x = 0; x < width; ++x, d += 3) std::memcpy(d, row + 3 * column[static_cast<std::size_t>(x)], 3);
  }
  return out;
}

}  // namespace ocelot::imaging
