#include "editor/metafile_picture_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace ocelot;

namespace {

// A metafile whose frame is `width` x `height` screen pixels: white background left
// undrawn, a red block over its left half and a blue one over its right half.
HENHMETAFILE TwoBlocks(int width, int height) {
  HDC screen = GetDC(nullptr);
  const int mm_x = GetDeviceCaps(screen, HORZSIZE), px_x = GetDeviceCaps(screen, HORZRES);
  const int mm_y = GetDeviceCaps(screen, VERTSIZE), px_y = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  // The frame in 0.01 mm, rounded up so that it covers the whole pixels.
  const RECT frame{0, 0, (width * mm_x * 100 + px_x - 1) / px_x, (height * mm_y * 100 + px_y - 1) / px_y};
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  const RECT left{2, 2, width / 2 - 2, height - 2};
  const RECT right{width / 2 + 2, 2, width - 2, height - 2};
  FillRect(dc, &left, red);
  FillRect(dc, &right, blue);
  DeleteObject(red);
  DeleteObject(blue);
  return CloseEnhMetaFile(dc);
}

}  // namespace

TEST(MetafilePicture, IsDrawnOnWhiteAtItsFramesSize) {
  HENHMETAFILE metafile = TwoBlocks(80, 40);
  ASSERT_NE(metafile, nullptr);
  const auto image = editor::ImageFromMetafile(metafile);
  DeleteEnhMetaFile(metafile);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->Format(), imaging::PixelFormat::TrueColour);
  // The frame is kept in 0.01 mm: a pixel may be lost or won on the way.
  EXPECT_LE(std::abs(image->Width() - 80), 1);
  EXPECT_LE(std::abs(image->Height() - 40), 1);
  EXPECT_EQ(image->PixelColour(0, 0), (imaging::Rgb{255, 255, 255}));
  EXPECT_EQ(image->PixelColour(image->Width() / 4, image->Height() / 2), (imaging::Rgb{255, 0, 0}));
  EXPECT_EQ(image->PixelColour(image->Width() * 3 / 4, image->Height() / 2), (imaging::Rgb{0, 0, 255}));
}

TEST(MetafilePicture, NothingForNoMetafileOrAnAbsurdSize) {
  EXPECT_FALSE(editor::ImageFromMetafile(nullptr).has_value());
  // A frame of a hundred metres claims more pixels than any picture should take.
  const RECT huge{0, 0, 10'000'000, 10'000'000};
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &huge, nullptr);
  ASSERT_NE(dc, nullptr);
  Rectangle(dc, 0, 0, 10, 10);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_NE(metafile, nullptr);
  EXPECT_FALSE(editor::ImageFromMetafile(metafile).has_value());
  DeleteEnhMetaFile(metafile);
}
