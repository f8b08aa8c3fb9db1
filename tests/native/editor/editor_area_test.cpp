/*
 * Checks the two rectangle helpers against a numbered 4 x 3 image. CopyArea returns the part of an
 * image inside a rectangle clipped to the image, keeping its format, palette and resolution.
 * FillAreaWhite paints that clipped part white in place. Because red is 10 y + x, a copied pixel's
 * red value tells where it came from. A rectangle outside the image, one with zero width or
 * height, or an empty image gives an empty copy or leaves the image unchanged.
 */
#include "editor/editor_area.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ocelot::editor;
using namespace ocelot::imaging;

namespace {

// A 4 x 3 true-colour image whose pixel (x, y) has blue x, green y, red 10 x y + x.
Image Numbered() {
  // Each pixel takes three bytes, at offsets 3 x, 3 x + 1 and 3 x + 2 of its row, so pixel (3, 2)
  // has red 23.
  Image img(4, 3, PixelFormat::TrueColour);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      img.Row(y)[3 * x] = static_cast<std::uint8_t>(x);
      img.Row(y)[3 * x + 1] = static_cast<std::uint8_t>(y);
      img.Row(y)[3 * x + 2] = static_cast<std::uint8_t>(10 * y + x);
    }
  // Unequal values let the copy test tell the horizontal resolution from the vertical one.
  img.Dpi() = Resolution{96, 72};
  return img;
}

std::vector<std::uint8_t> Bytes(const Image& img) { return {img.Pixels().begin(), img.Pixels().end()}; }

}  // namespace

// EditRect reads as left, top, right, bottom, with right and bottom excluded. For example, {1, 1,
// 3, 3} gives columns 1 and 2 and rows 1 and 2, so the copy is 2 x 2 and its first red is 10 + 1 =
// 11.
TEST(EditorArea, CopyArea_TakesTheRectangleClippedToTheImage) {
  const Image img = Numbered();
  struct Case {
    EditRect rect;
    int width, height, first_red;
  } cases[] = {
      {{1, 1, 3, 3}, 2, 2, 11},     // inside
      {{0, 0, 4, 3}, 4, 3, 0},      // the whole image
      {{2, -5, 9, 2}, 2, 2, 2},     // clipped on three sides
      {{-3, 1, 1, 99}, 1, 2, 10},   // clipped on the left and bottom
  };
  for (const auto& c : cases) {
    const Image area = CopyArea(img, c.rect);
    ASSERT_EQ(area.Width(), c.width);
    ASSERT_EQ(area.Height(), c.height);
    EXPECT_EQ(area.PixelColour(0, 0).r, c.first_red);
    // For {1, 1, 3, 3} the far corner's red is 11 + 10 + 1 = 22, the source pixel (2, 2).
    EXPECT_EQ(area.PixelColour(c.width - 1, c.height - 1).r,
              c.first_red + 10 * (c.height - 1) + (c.width - 1));
    EXPECT_EQ(area.Dpi(), img.Dpi());
  }
}

TEST(EditorArea, CopyArea_NothingInsideGivesAnEmptyImage) {
  const Image img = Numbered();
  // {4, 0, 6, 2} starts at the right edge, {1, 1, 1, 3} and {0, 2, 3, 2} have zero width or
  // height, and {-4, -4, 0, 0} ends where the image begins.
  for (const EditRect rect : {EditRect{4, 0, 6, 2}, EditRect{1, 1, 1, 3}, EditRect{0, 2, 3, 2}, EditRect{-4, -4, 0, 0}})
    EXPECT_TRUE(CopyArea(img, rect).Empty());
  EXPECT_TRUE(CopyArea(Image(), EditRect{0, 0, 5, 5}).Empty());
}

TEST(EditorArea, CopyArea_KeepsAnIndexedFormatAndItsPalette) {
  Image img(3, 2, PixelFormat::Colour16);
  const std::vector<std::uint8_t> indexes = {1, 2, 3, 4, 5, 6};
  // One index byte per pixel, row by row, so columns 1 and 2 hold 2, 3 in the first row and 5, 6
  // in the second.
  std::copy(indexes.begin(), indexes.end(), img.Pixels().begin());
  img.Palette() = {Rgb{0, 0, 0}, Rgb{9, 9, 9}, Rgb{1, 2, 3}, Rgb{4, 5, 6}, Rgb{7, 8, 9}, Rgb{3, 3, 3}, Rgb{6, 6, 6}};
  const Image area = CopyArea(img, EditRect{1, 0, 3, 2});
  EXPECT_EQ(area.Format(), PixelFormat::Colour16);
  EXPECT_EQ(area.Palette(), img.Palette());
  EXPECT_EQ(Bytes(area), (std::vector<std::uint8_t>{2, 3, 5, 6}));
}

TEST(EditorArea, FillAreaWhite_PaintsOnlyTheClippedRectangle) {
  Image img = Numbered();
  // The rectangle clips to row 1, columns 2 and 3.
  FillAreaWhite(img, EditRect{2, 1, 10, 2});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool inside = y == 1 && x >= 2;
      EXPECT_EQ(img.PixelColour(x, y) == (Rgb{255, 255, 255}), inside) << x << "," << y;
    }
  EXPECT_EQ(img.PixelColour(1, 1).r, 11);  // its neighbour is untouched
}

TEST(EditorArea, FillAreaWhite_IndexedImageTakesTheEntryNearestToWhite) {
  Image img(2, 2, PixelFormat::Colour16);
  // Entry 1 is only nearest to white, not equal to it. The filled column reads index 1 while
  // column 1 keeps the zero index of a new image.
  img.Palette() = {Rgb{0, 0, 0}, Rgb{250, 240, 250}, Rgb{255, 0, 0}};
  FillAreaWhite(img, EditRect{0, 0, 1, 2});
  EXPECT_EQ(Bytes(img), (std::vector<std::uint8_t>{1, 0, 1, 0}));

  Image gray(2, 1, PixelFormat::Gray16);  // its gray palette ends with white
  FillAreaWhite(gray, EditRect{1, 0, 2, 1});
  EXPECT_EQ(gray.PixelColour(1, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(gray.PixelColour(0, 0), (Rgb{0, 0, 0}));
}

TEST(EditorArea, FillAreaWhite_OutsideOrEmptyChangesNothing) {
  Image img = Numbered();
  const Image before = img;
  // One rectangle lies right of the image and the other has zero width, so neither may touch a
  // pixel.
  FillAreaWhite(img, EditRect{4, 0, 8, 3});
  FillAreaWhite(img, EditRect{1, 1, 1, 3});
  EXPECT_EQ(img, before);
  Image empty;
  // An image without pixels stays empty rather than growing to fit the rectangle.
  FillAreaWhite(empty, EditRect{0, 0, 3, 3});
  EXPECT_TRUE(empty.Empty());
}
