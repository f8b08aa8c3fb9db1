// The optimised pixel loops of the effects held byte for byte to plain pixel-by-pixel
// references written straight from the formulas, on images with every byte different.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/effects_blur.h"
#include "imaging/effects_distort.h"
#include "imaging/pixel_math.h"
#include "imaging/random.h"
#include "imaging/working_copy.h"

using namespace ocelot::imaging;

namespace {

Image Grain(int w, int h, std::uint64_t seed) {
  Image img(w, h, PixelFormat::TrueColour);
  Random rnd(seed);
  for (auto& b : img.Pixels()) b = static_cast<std::uint8_t>(rnd.Next(256));
  img.Dpi() = Resolution{96, 72};
  return img;
}

Image Indexed(int w, int h) {
  Image img(w, h, PixelFormat::Colour256);
  Random rnd(5);
  for (auto& b : img.Pixels()) b = static_cast<std::uint8_t>(rnd.Next(256));
  img.Palette().resize(200);  // indexes past the palette are black
  for (std::size_t i = 0; i < 200; ++i)
    img.Palette()[i] = Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * 7)};
  return img;
}

// Fisheye as the formula reads, one pixel and one neighbour at a time.
Image ReferenceFisheye(const Image& image, float amount) {
  const Image src = TrueColourCopy(image);
  const int w = src.Width(), h = src.Height();
  Image out = WhiteImage(w, h);
  out.Dpi() = src.Dpi();
  const float cx = static_cast<float>(w) / 2.0f, cy = static_cast<float>(h) / 2.0f;
  const float rmax = static_cast<float>(w) * amount;
  auto coordinate = [](float f, int size) {
    if (!std::isfinite(f)) return 0.0f;
    return std::fabs(f) >= 16777216.0f ? std::fmod(f, static_cast<float>(size)) : f;
  };
  auto wrap = [](int i, int size) { return i < 0 ? size - ((-i) % size) - 1 : i > size - 1 ? i % size : i; };
  for (int ty = 0; ty < h; ++ty)
    for (int tx = 0; tx < w; ++tx) {
      const float dx = static_cast<float>(tx) - cx, dy = static_cast<float>(ty) - cy;
      float r1 = std::sqrt(dx * dx + dy * dy);
      float fx = cx, fy = cy;
      if (r1 != 0.0f) {
        if (r1 == rmax) r1 -= 0.01f;
        const float r2 = (rmax / 2.0f) * (1.0f / (1.0f - r1 / rmax) - 1.0f);
        fx = dx * r2 / r1 + cx;
        fy = dy * r2 / r1 + cy;
      }
      fx = coordinate(fx, w);
      fy = coordinate(fy, h);
      const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
      float wx[2], wy[2];
      wy[fy >= 0 ? 1 : 0] = fy >= 0 ? fy - static_cast<float>(iy) : static_cast<float>(iy) - fy;
      wy[fy >= 0 ? 0 : 1] = 1.0f - wy[fy >= 0 ? 1 : 0];
      wx[fx >= 0 ? 1 : 0] = fx >= 0 ? fx - static_cast<float>(ix) : static_cast<float>(ix) - fx;
      wx[fx >= 0 ? 0 : 1] = 1.0f - wx[fx >= 0 ? 1 : 0];
      const int wix = wrap(ix, w), wiy = wrap(iy, h);
      float total[3] = {0.0f, 0.0f, 0.0f};
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
          const int col = wix + i >= w ? w - wix - i : wix + i;
          const int row = wiy + j >= h ? h - wiy - j : wiy + j;
          for (int c = 0; c < 3; ++c)
            total[c] += static_cast<float>(src.Row(row)[3 * col + c]) * wx[i] * wy[j];
        }
      for (int c = 0; c < 3; ++c)
        out.Row(ty)[3 * tx + c] = Limit(static_cast<int>(std::nearbyintf(total[c])));
    }
  return out;
}

}  // namespace

TEST(FastPaths, RoundHalfEvenSmall_MatchesNearbyint) {
  // Every multiple of 1/1024 up to 600 (halves among them), and the floats just beside
  // each half.
  for (int k = 0; k <= 600 * 1024; ++k) {
    const float v = static_cast<float>(k) / 1024.0f;
    ASSERT_EQ(RoundHalfEvenSmall(v), std::nearbyintf(v)) << v;
    if (k % 512 == 0 && k % 1024 != 0) {
      for (const float n : {std::nextafterf(v, 0.0f), std::nextafterf(v, 1e9f)})
        ASSERT_EQ(RoundHalfEvenSmall(n), std::nearbyintf(n)) << n;
    }
  }
  for (const float v : {8388607.0f, 8388606.5f, 8388607.5f - 1.0f, 4194304.5f, 0.49999997f})
    EXPECT_EQ(RoundHalfEvenSmall(v), std::nearbyintf(v)) << v;
}

TEST(FastPaths, Fisheye_MatchesThePixelByPixelFormula) {
  struct Case {
    int w, h;
    float amount;
  };
  // Even and odd sizes, one row or column, tall images with corners beyond rmax, and the
  // 10 x 22 image with a pixel exactly on rmax.
  const Case cases[] = {{64, 48, 1.21f}, {63, 47, 0.71f}, {64, 48, 1.71f}, {1, 9, 1.0f},
                        {9, 1, 0.93f},   {10, 22, 1.0f},  {33, 40, 0.71f}, {24, 41, 0.89f}};
  for (const Case& c : cases) {
    const Image src = Grain(c.w, c.h, static_cast<std::uint64_t>(c.w * 1000 + c.h));
    EXPECT_EQ(Fisheye(src, c.amount), ReferenceFisheye(src, c.amount)) << c.w << "x" << c.h << " " << c.amount;
  }
  const Image indexed = Indexed(37, 29);
  EXPECT_EQ(Fisheye(indexed, 1.3f), ReferenceFisheye(indexed, 1.3f));
  EXPECT_EQ(Fisheye(Image(0, 5, PixelFormat::TrueColour), 1.0f), ReferenceFisheye(Image(0, 5, PixelFormat::TrueColour), 1.0f));
}

TEST(FastPaths, StretchRow_MatchesTheNearestSourceFormula) {
  struct Case {
    int src_width, dst_width, left, right;
  };
  // Shrinking, growing, equal sizes, odd ratios, rectangles clipped on either side or
  // wholly outside, and one wide enough that (2k + 1) x width needs 64 bits.
  const Case cases[] = {{1920, 1920, 50, 1870}, {960, 1920, 0, 201},  {960, 1920, 1718, 1919}, {7, 30, 3, 26},
                        {30, 7, 0, 7},          {5, 12, -9, 20},      {13, 10, 4, 40},         {1, 5, 0, 5},
                        {4, 6, 8, 12},          {4, 6, -8, -1},       {3, 3, 2, 2},            {100000, 8, -60000, 70000}};
  for (const Case& c : cases) {
    const Image src = Grain(c.src_width, 1, static_cast<std::uint64_t>(c.src_width));
    std::vector<std::uint8_t> got(static_cast<std::size_t>(c.dst_width) * 3, 255), want = got;
    StretchRow(src.Row(0), c.src_width, got.data(), c.dst_width, c.left, c.right);
    const long long n = c.right - c.left;
    for (int x = std::max(c.left, 0); x < std::min(c.right, c.dst_width); ++x) {
      const long long k = x - c.left;
      const long long source = (2 * k + 1) * c.src_width / (2 * n);
      std::memcpy(&want[static_cast<std::size_t>(x) * 3], src.Row(0) + source * 3, 3);
    }
    EXPECT_EQ(got, want) << c.src_width << " into " << c.left << ".." << c.right << " of " << c.dst_width;
  }
}

TEST(FastPaths, Convolve_MatchesTheWeightedSumDividedPerByte) {
  // The three editor kernels (their results from a table of sums), one whose sums reach
  // past the table (divided per byte), and one with a divisor that leaves most sums above 255.
  const ConvolutionKernel kernels[] = {kSmoothKernel, kSharpenKernel, kEmbossKernel,
                                       {{500, -300, 500, 480, 500, 500, 500, 500, 500}, 3001},
                                       {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 2}};
  const Image sources[] = {Grain(23, 17, 3), Indexed(11, 9), Grain(3, 3, 4)};
  for (const Image& image : sources)
    for (const ConvolutionKernel& kernel : kernels) {
      const Image src = TrueColourCopy(image);
      Image want = src;
      for (int y = 1; y + 1 < src.Height(); ++y)
        for (int x = 1; x + 1 < src.Width(); ++x)
          for (int c = 0; c < 3; ++c) {
            int s = 0;
            for (int j = 0; j < 3; ++j)
              for (int i = 0; i < 3; ++i) s += kernel.weights[3 * j + i] * src.Row(y + j - 1)[3 * (x + i - 1) + c];
            want.Row(y)[3 * x + c] = static_cast<std::uint8_t>(s < 0 ? 0 : std::min(s / kernel.divisor, 255));
          }
      EXPECT_EQ(Convolve(image, kernel), want) << image.Width() << "x" << image.Height() << " divisor " << kernel.divisor;
    }
}
