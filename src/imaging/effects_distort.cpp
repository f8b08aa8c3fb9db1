// Pixel-moving effects: row stretches, mosaic, fisheye, squeezes, splits, ripples, tiles.
#include "imaging/effects_distort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/pixel_math.h"
#include "imaging/working_copy.h"

namespace ocelot::imaging {
namespace {

std::uint8_t* Pixel(Image& image, int x, int y) { return image.Row(y) + static_cast<std::size_t>(x) * 3; }

// pi x y / (H - 1). An image one row high has no such angle; its one row gets angle 0, as
// the top row of every taller image does.
double RowAngle(double factor, int y, int h) { return h > 1 ? factor * kPi * y / (h - 1) : 0.0; }

// Source column (or row) under the centre of destination pixel k of n, from a source of size.
inline int NearestSource(int k, int n, int size) {
  return static_cast<int>((2 * static_cast<long long>(k) + 1) * size / (2 * static_cast<long long>(n)));
}

// A fisheye coordinate ready for truncation. Points near the circle rmax land far outside
// the image, beyond the range of an int; from 2^24 on every float is a whole number, so it
// is reduced modulo the size (fmod is exact), which leaves the wrap below with the same pixel
// it would pick with unlimited integers. An infinite or undefined coordinate becomes 0.
float FisheyeCoordinate(float f, int size) {
  if (!std::isfinite(f)) return 0.0f;
  if (std::fabs(f) >= 16777216.0f) return std::fmod(f, static_cast<float>(size));
  return f;
}

int WrapIndex(int i, int size) {
  if (i < 0) return size - ((-i) % size) - 1;
  if (i > size - 1) return i % size;
  return i;
}

}  // namespace

void StretchRow(const std::uint8_t* src, int src_width, std::uint8_t* dst, int dst_width,
                int left, int right) {
  const long long n = static_cast<long long>(right) - left;
  if (n <= 0 || src_width <= 0) return;
  const long long first = std::max(0LL, -static_cast<long long>(left));
  const long long end = std::min(n, static_cast<long long>(dst_width) - left);
  if (first >= end) return;
  // NearestSource(k) = (2k + 1) x src_width div 2n, stepped from k to k + 1 without a
  // division: the quotient grows by src_width div n and the remainder by
  // 2 x (src_width mod n), carrying at most once.
  const long long divisor = 2 * n;
  long long numerator = (2 * first + 1) * src_width;
  long long q = numerator / divisor, r = numerator % divisor;
  const long long q_step = src_width / n, r_step = 2 * (src_width % n);
  std::uint8_t* d = dst + static_cast<std::size_t>(left + first) * 3;
  for (long long k = first; k < end; ++k, d += 3) {
    std::memcpy(d, src + static_cast<std::size_t>(q) * 3, 3);
    q += q_step;
    r += r_step;
    if (r >= divisor) {
      r -= divisor;
      ++q;
    }
  }
}

void Mosaic(Image& image, int block) {
  RequireTrueColour(image, "Mosaic");
  if (block <= 1) return;
  const int w = image.Width(), h = image.Height();
  for (int by = 0; by < h; by += block) {
    for (int bx = 0; bx < w; bx += block) {
      std::uint8_t colour[3];
      std::memcpy(colour, Pixel(image, bx, by), 3);
      for (int y = by; y < std::min(by + block, h); ++y)
        for (int x = bx; x < std::min(bx + block, w); ++x) std::memcpy(Pixel(image, x, y), colour, 3);
    }
  }
}

Image Fisheye(const Image& image, float amount) {
  Image converted;
  if (image.Format() != PixelFormat::TrueColour) converted = TrueColourCopy(image);
  const Image& src = image.Format() == PixelFormat::TrueColour ? image : converted;
  const int w = src.Width(), h = src.Height();
  Image out(w, h, PixelFormat::TrueColour);  // every pixel is written below
  out.Dpi() = src.Dpi();
  const float cx = static_cast<float>(w) / 2.0f;
  const float cy = static_cast<float>(h) / 2.0f;
  const float rmax = static_cast<float>(w) * amount;
  // dx and dx x dx of every column, rounded to float exactly as they would be per pixel.
  std::vector<float> col_dx(static_cast<std::size_t>(w)), col_dx2(static_cast<std::size_t>(w));
  for (int tx = 0; tx < w; ++tx) {
    const float dx = static_cast<float>(tx) - cx;
    col_dx[static_cast<std::size_t>(tx)] = dx;
    col_dx2[static_cast<std::size_t>(tx)] = dx * dx;
  }
  const std::size_t stride = src.Stride();
  const std::uint8_t* const base = src.Pixels().data();
  for (int ty = 0; ty < h; ++ty) {
    std::uint8_t* d = out.Row(ty);
    const float dy = static_cast<float>(ty) - cy;
    const float dy2 = dy * dy;
    for (int tx = 0; tx < w; ++tx, d += 3) {
      const float dx = col_dx[static_cast<std::size_t>(tx)];
      float r1 = std::sqrt(col_dx2[static_cast<std::size_t>(tx)] + dy2);
      float fx = cx, fy = cy;
      if (r1 != 0.0f) {
        if (r1 == rmax) r1 -= 0.01f;
        const float r2 = (rmax / 2.0f) * (1.0f / (1.0f - r1 / rmax) - 1.0f);
        fx = dx * r2 / r1 + cx;
        fy = dy * r2 / r1 + cy;
      }
      fx = FisheyeCoordinate(fx, w);
      fy = FisheyeCoordinate(fy, h);
      int ix = static_cast<int>(fx);
      int iy = static_cast<int>(fy);
      float wx0, wx1, wy0, wy1;
      if (fy >= 0) {
        wy1 = fy - static_cast<float>(iy);
        wy0 = 1.0f - wy1;
      } else {
        wy0 = static_cast<float>(iy) - fy;
        wy1 = 1.0f - wy0;
      }
      if (fx >= 0) {
        wx1 = fx - static_cast<float>(ix);
        wx0 = 1.0f - wx1;
      } else {
        wx0 = static_cast<float>(ix) - fx;
        wx1 = 1.0f - wx0;
      }
      ix = WrapIndex(ix, w);
      iy = WrapIndex(iy, h);
      // The neighbours past the last column or row are the first ones (W - ix - 1 = 0).
      const std::size_t c0 = static_cast<std::size_t>(ix) * 3;
      const std::size_t c1 = ix + 1 >= w ? 0 : c0 + 3;
      const std::uint8_t* row0 = base + static_cast<std::size_t>(iy) * stride;
      const std::uint8_t* row1 = iy + 1 >= h ? base : row0 + stride;
      const std::uint8_t *p00 = row0 + c0, *p01 = row1 + c0, *p10 = row0 + c1, *p11 = row1 + c1;
      // Neighbours in the order column, then row, each byte x wx x wy, as a float sum; every
      // term is at least 0 and the sum at most about 255.
      for (int c = 0; c < 3; ++c) {
        float total = static_cast<float>(p00[c]) * wx0 * wy0;
        total += static_cast<float>(p01[c]) * wx0 * wy1;
        total += static_cast<float>(p10[c]) * wx1 * wy0;
        total += static_cast<float>(p11[c]) * wx1 * wy1;
        d[c] = Limit(static_cast<int>(RoundHalfEvenSmall(total)));
      }
    }
  }
  return out;
}

Image Squeeze(const Image& image, SqueezeShape shape, int amount) {
  Image converted;  // only an indexed image needs a true-colour copy to read from
  if (image.Format() != PixelFormat::TrueColour) converted = TrueColourCopy(image);
  const Image& src = image.Format() == PixelFormat::TrueColour ? image : converted;
  const int w = src.Width(), h = src.Height();
  Image out = WhiteImage(w, h);
  out.Dpi() = src.Dpi();
  const double a = std::clamp(amount, 0, w / 2);
  for (int y = 0; y < h; ++y) {
    int m = 0;
    switch (shape) {
      case SqueezeShape::Horizontal: m = static_cast<int>(a); break;
      case SqueezeShape::Top: m = RoundToInt(a * (static_cast<double>(h - y - 1) / h)); break;
      case SqueezeShape::Bottom: m = RoundToInt(a * (static_cast<double>(y) / h)); break;
      case SqueezeShape::Diamond: m = RoundToInt(a * std::fabs(Cos(RowAngle(1, y, h)))); break;
      case SqueezeShape::Middle:
      case SqueezeShape::Round: m = RoundToInt(a * std::fabs(Sin(RowAngle(1, y, h)))); break;
      case SqueezeShape::DoubleRound: m = RoundToInt(a * std::fabs(Sin(RowAngle(2, y, h)))); break;
    }
    const bool centred = shape == SqueezeShape::Round || shape == SqueezeShape::DoubleRound;
    const int left = centred ? w / 2 - m : m;
    const int right = centred ? w / 2 + m : w - m;
    StretchRow(src.Row(y), w, out.Row(y), w, left, right);
  }
  return out;
}

Image Split(const Image& image, SplitShape shape, int amount) {
  Image converted;  // only an indexed image needs a true-colour copy to read from
  if (image.Format() != PixelFormat::TrueColour) converted = TrueColourCopy(image);
  const Image& src = image.Format() == PixelFormat::TrueColour ? image : converted;
  const int w = src.Width(), h = src.Height();
  const int half = w / 2;
  Image out = WhiteImage(w, h);
  out.Dpi() = src.Dpi();
  const double a = std::clamp(amount, 0, half);
  for (int y = 0; y < h; ++y) {
    const double angle = RowAngle(1, y, h);
    const int m = RoundToInt(a * std::fabs(shape == SplitShape::Round ? Sin(angle) : Cos(angle)));
    const std::uint8_t* row = src.Row(y);
    StretchRow(row, half, out.Row(y), w, 0, m);
    StretchRow(row + static_cast<std::size_t>(half) * 3, half, out.Row(y), w, w - m - 1, w - 1);
  }
  return out;
}

void RippleTooth(Image& image, int depth) {
  RequireTrueColour(image, "Ripple");
  const int w = image.Width(), h = image.Height();
  const int b = std::max(0, std::min(h / 2, depth));
  const std::size_t stride = image.Stride();
  for (int row = h - 1 - b; row >= 0; --row) {
    std::uint8_t* p = image.Row(row);
    std::size_t c = 0;
    for (int x = 0; x < w; ++x, p += 3) {
      std::memmove(p + c * stride, p, 3);
      if (++c > static_cast<std::size_t>(b)) c = 0;
    }
  }
}

void RippleRandom(Image& image, int depth, Random& random) {
  RequireTrueColour(image, "Ripple");
  const int w = image.Width(), h = image.Height();
  const int b = std::max(0, std::min(h / 2, depth));
  const std::size_t stride = image.Stride();
  for (int row = h - 1 - b; row >= 0; --row) {
    std::uint8_t* p = image.Row(row);
    int d = 0;
    for (int x = 0; x < w; ++x, p += 3) {
      std::memmove(p + static_cast<std::size_t>(d) * stride, p, 3);
      d = random.Next(b);
    }
  }
}

void Tile(Image& image, TileMode mode, int side) {
  RequireTrueColour(image, "Tile");
  const int w = image.Width(), h = image.Height();
  if (w == 0 || h == 0) return;
  const int s = std::max(1, std::min(h / 2, std::min(w / 2, side)));
  std::vector<std::uint8_t> tile(static_cast<std::size_t>(s) * s * 3);
  for (int v = 0; v < s; ++v) {
    const std::uint8_t* src = image.Row(NearestSource(v, s, h));
    for (int u = 0; u < s; ++u)
      std::memcpy(&tile[(static_cast<std::size_t>(v) * s + u) * 3], src + static_cast<std::size_t>(NearestSource(u, s, w)) * 3, 3);
  }
  const int step = mode == TileMode::Normal ? s : std::max(1, RoundToInt(2.0 * s / 3.0));
  for (int ty = 0; ty < h; ty += step) {
    for (int tx = 0; tx < w; tx += step) {
      const auto bytes = static_cast<std::size_t>(std::min(s, w - tx)) * 3;
      for (int v = 0; v < s && ty + v < h; ++v)
        std::memcpy(Pixel(image, tx, ty + v), &tile[static_cast<std::size_t>(v) * s * 3], bytes);
    }
  }
}

}  // namespace ocelot::imaging
