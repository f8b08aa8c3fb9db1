/*
 * Tests BitmapAsJpeg, which turns the bytes of a BMP file into a JPEG with its width, height and a
 * gray flag, or nothing when the bytes are unreadable. A gradient converted to each depth and
 * encoded as BMP must decode from the JPEG at the same size, within set limits of its colours.
 * Gray bitmaps must give a one-component JPEG. A truncated file, a header alone, a PNG, text
 * starting with BM and empty input must each give no picture.
 */
#include "inkwell/page_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/codec.h"
#include "imaging/codec_bmp.h"
#include "imaging/codec_jpeg.h"
#include "imaging/convert.h"

using namespace ocelot;
using namespace ocelot::inkwell;
using imaging::Image;
using imaging::PixelFormat;

namespace {

// Red rises across the columns from 0 to 255, green down the rows, and blue stays 128; w and h
// must each be at least 2 or the division is by zero.
Image Gradient(int w, int h) {
  Image img(w, h, PixelFormat::TrueColour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = img.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
      p[2] = 128;
    }
  return img;
}

// How far the colour channels of two images of the same size differ: the largest and the
// mean difference.
struct Difference {
  int largest = 0;
  double mean = 0;
};
// Both images must have a's size. The mean averages the absolute difference of each channel over 3
// * w * h values.
Difference DifferenceOf(const Image& a, const Image& b) {
  Difference d;
  long long sum = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const auto p = a.PixelColour(x, y), q = b.PixelColour(x, y);
      // Each pixel adds three channel differences to the sum and may raise the largest.
      for (const int e : {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) {
        d.largest = std::max(d.largest, e);
        sum += e;
      }
    }
  d.mean = static_cast<double>(sum) / (3.0 * a.Width() * a.Height());
  return d;
}

}  // namespace

TEST(InkwellPagePicture, EveryBitmapDepthBecomesAJpegOfItsPicture) {
  const Image source = Gradient(64, 48);
  struct Case {
    const char* what;
    Image bitmap;
  };
  const Case cases[] = {
      {"24 bits, read row by row", source},
      {"256 colours", imaging::To256Colours(source)},
      {"16 colours", imaging::To16Colours(source)},
      {"256 grays", imaging::ToGray256(source)},
      {"black and white", imaging::ToBlackWhite(source)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto picture = BitmapAsJpeg(imaging::EncodeBmp(c.bitmap));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 48);
    const Image back = imaging::DecodeJpeg(picture->jpeg);
    ASSERT_EQ(back.Width(), 64);
    ASSERT_EQ(back.Height(), 48);
    // What the bitmap holds, through quality 90 with colour at half width: the right way
    // up and in its colours (a sharp colour edge may blur by a few levels).
    const Difference d = DifferenceOf(back, c.bitmap);
    EXPECT_LE(d.mean, 2.0);
    EXPECT_LE(d.largest, 40);
  }
}

TEST(InkwellPagePicture, GrayBitmapsMakeAOneComponentJpeg) {
  const auto picture = BitmapAsJpeg(imaging::EncodeBmp(imaging::ToGray256(Gradient(16, 16))));
  ASSERT_TRUE(picture.has_value());
  EXPECT_TRUE(picture->gray);
  EXPECT_TRUE(imaging::IsGray(imaging::DecodeJpeg(picture->jpeg).Format()));
  // A 24-bit bitmap must not be marked gray.
  EXPECT_FALSE(BitmapAsJpeg(imaging::EncodeBmp(Gradient(16, 16)))->gray);
}

TEST(InkwellPagePicture, WhatIsNotAReadableBitmapMakesNoPicture) {
  const auto bmp = imaging::EncodeBmp(Gradient(40, 30));
  // Half the file and the first 30 bytes both start like a valid bitmap yet lack the data behind
  // the header.
  const std::vector<std::uint8_t> half(bmp.begin(), bmp.begin() + static_cast<std::ptrdiff_t>(bmp.size() / 2));
  const std::vector<std::uint8_t> header_only(bmp.begin(), bmp.begin() + 30);
  const auto png = imaging::WriteImage(Gradient(40, 30), imaging::FileType::Png);
  const std::vector<std::uint8_t> text{'B', 'M', ' ', 'i', 's', ' ', 'n', 'o', 't', ' ', 'a', ' ', 'b', 'i', 't'};
  EXPECT_FALSE(BitmapAsJpeg(half));
  EXPECT_FALSE(BitmapAsJpeg(header_only));
  EXPECT_FALSE(BitmapAsJpeg(png));
  EXPECT_FALSE(BitmapAsJpeg(text));
  EXPECT_FALSE(BitmapAsJpeg({}));
}
