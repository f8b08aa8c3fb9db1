/*
 * Runs BatchConverter on files in a temporary folder and compares what it writes, byte for byte,
 * with what the imaging library encodes directly. Each converter is built from a BatchFormat
 * holding the file type, JPEG settings and display colour count. Load reads the source and Write
 * encodes it to the target, and Write throws when nothing is loaded. The fixture joins names to
 * the folder with a backslash for the converter and with std::filesystem for permission changes.
 * It also lists the folder's files in sorted order, so tests can check that no stray file is left
 * behind.
 */
#include "editor/batch_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/file_io.h"
#include "imaging/codec.h"
#include "imaging/convert.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::editor;
using imaging::FileType;
using imaging::Image;
using imaging::PixelFormat;

namespace {

Image Gradient(int w, int h) {
  Image img(w, h, PixelFormat::TrueColour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(x * 4), p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>(x * 7 + y * 13);
    }
  return img;
}

// The default of 1 << 24 colours (16,777,216) is the case where no colour reduction happens, as
// the PNG test below shows.
BatchFormat Format(FileType type, output::JpegSettings jpeg = {}, long long screen_colours = 1LL << 24) {
  return BatchFormat{type, jpeg, screen_colours};
}

// Pixels that compress poorly, so a cut file still holds some of its rows.
Image Noise(int w, int h) {
  Image img(w, h, PixelFormat::TrueColour);
  std::uint32_t state = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 3; ++x) {
      // Each step keeps the top 8 bits of a 32-bit linear congruential sequence. The fixed seed
      // 12345 makes the noise, and so the file, identical on every run.
      state = state * 1664525u + 1013904223u;
      img.Row(y)[x] = static_cast<std::uint8_t>(state >> 24);
    }
  return img;
}

class BatchConverterTest : public ::testing::Test {
 protected:
  std::string In(const std::string& name) const { return folder_.path() + "\\" + name; }
  // The file for std::filesystem, whose separator natively is only "/".
  std::filesystem::path Fs(const std::string& name) const { return std::filesystem::path(folder_.path()) / name; }
  std::vector<std::uint8_t> Bytes(const std::string& name) const { return ReadFileBytes(In(name)); }
  void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) const { WriteFileBytes(In(name), bytes); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder_;
  // A 40 x 30 gradient is used as the source picture by most tests.
  const Image picture_ = Gradient(40, 30);
};

TEST_F(BatchConverterTest, EachFormatWritesWhatTheImageLibraryEncodesForIt) {
  Put("pic1.bmp", imaging::WriteImage(picture_, FileType::Bmp));
  struct Case {
    const char* format;
    std::vector<std::uint8_t> want;
  };
  const Case cases[] = {
      {".JPG", imaging::WriteImage(picture_, FileType::Jpeg, {100, false})},  // no "jpeg.cfg": 100, baseline
      {".GIF", imaging::WriteImage(imaging::ToGifPalette(picture_), FileType::Gif)},
      {".PNG", imaging::WriteImage(picture_, FileType::Png)},
      {".TIF", imaging::WriteImage(picture_, FileType::Tiff)},
      {".PCX", imaging::WriteImage(picture_, FileType::Pcx)},
      {".TGA", imaging::WriteImage(picture_, FileType::Tga)},
      {".BMP", imaging::WriteImage(picture_, FileType::Bmp)},
  };
  for (const Case& c : cases) {
    // The file type comes from the extension text, the same way the dialog's format list supplies
    // it.
    BatchConverter converter(Format(BatchFileType(c.format)));
    converter.Load(In("pic1.bmp"));
    const std::string target = std::string("out") + c.format;
    converter.Write(In(target));
    EXPECT_EQ(Bytes(target), c.want) << c.format;
  }
}

TEST_F(BatchConverterTest, JpegTakesTheSettingsAndTrueColourOfAPalettedImage) {
  const Image gray = imaging::ConvertToFormat(picture_, PixelFormat::Gray256);
  Put("gray.bmp", imaging::WriteImage(gray, FileType::Bmp));
  BatchConverter converter(Format(FileType::Jpeg, {70, true}));
  converter.Load(In("gray.bmp"));
  converter.Write(In("gray.JPG"));
  // A gray, paletted source is expected to be widened to true colour before JPEG encoding, and the
  // settings {70, true} are passed through.
  EXPECT_EQ(Bytes("gray.JPG"), imaging::WriteImage(imaging::ToTrueColour(gray), FileType::Jpeg, {70, true}));
}

TEST_F(BatchConverterTest, FewColourDisplaysReduceTheFormatsWrittenByExtension) {
  Put("pic1.bmp", imaging::WriteImage(picture_, FileType::Bmp));
  // Display colour counts of 256 and 16 lower the written PNG to 256 and 16 colours. 1 << 24
  // leaves it true colour.
  for (const auto& [colours, want] : {std::pair{256LL, PixelFormat::Colour256}, std::pair{16LL, PixelFormat::Colour16},
                                      std::pair{1LL << 24, PixelFormat::TrueColour}}) {
    BatchConverter converter(Format(FileType::Png, {}, colours));
    converter.Load(In("pic1.bmp"));
    converter.Write(In("pic1.PNG"));
    EXPECT_EQ(imaging::ReadImageFile(In("pic1.PNG")).Format(), want) << colours;
  }
}

TEST_F(BatchConverterTest, WhatIsNoImageFailsWithAnErrorAndWritesNothing) {
  Put("notes.txt", {'h', 'e', 'l', 'l', 'o'});
  Put("empty.bmp", {});
  std::vector<std::uint8_t> bmp = imaging::WriteImage(picture_, FileType::Bmp);
  // The file keeps only its first 40 bytes, so the header says 40 x 30 but no pixel data follows.
  bmp.resize(40);  // the header and no pixels
  Put("cut.bmp", bmp);
  // A folder named like a bitmap, and a name that was never created, must fail to load the same
  // way as bad content.
  CreateFolder(In("sub.bmp"));
  for (const char* name : {"notes.txt", "empty.bmp", "cut.bmp", "sub.bmp", "missing.bmp"}) {
    BatchConverter converter(Format(FileType::Png));
    EXPECT_THROW(converter.Load(In(name)), Error) << name;
    // A failed Load leaves nothing to write, so Write must throw too.
    EXPECT_THROW(converter.Write(In("never.PNG")), Error) << name;  // nothing loaded
  }
  EXPECT_FALSE(FileExists(In("never.PNG")));
}

TEST_F(BatchConverterTest, ATruncatedPngConvertsWhatArrived) {
  std::vector<std::uint8_t> png = imaging::WriteImage(Noise(200, 150), FileType::Png);
  // Half of a poorly compressible PNG still contains many complete rows. The converted BMP keeps
  // the full 200 x 150 size the header declares.
  png.resize(png.size() / 2);
  Put("half.png", png);
  BatchConverter converter(Format(FileType::Bmp));
  converter.Load(In("half.png"));
  converter.Write(In("half.BMP"));
  const Image written = imaging::ReadImageFile(In("half.BMP"));
  EXPECT_EQ(written.Width(), 200);
  EXPECT_EQ(written.Height(), 150);
}

TEST_F(BatchConverterTest, AnExistingTargetIsReplacedWholeAndAReadOnlyOneKept) {
  Put("pic1.bmp", imaging::WriteImage(picture_, FileType::Bmp));
  Put("old.PNG", {'o', 'l', 'd'});
  Put("locked.PNG", {'k', 'e', 'e', 'p'});
  // Removes owner write permission so that writing over this file fails.
  std::filesystem::permissions(Fs("locked.PNG"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  BatchConverter converter(Format(FileType::Png));
  converter.Load(In("pic1.bmp"));
  converter.Write(In("old.PNG"));
  EXPECT_EQ(Bytes("old.PNG"), imaging::WriteImage(picture_, FileType::Png));
  EXPECT_THROW(converter.Write(In("locked.PNG")), Error);
  EXPECT_EQ(Bytes("locked.PNG"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
  // No temporary file is left beside the targets.
  EXPECT_EQ(Files(), (std::vector<std::string>{"locked.PNG", "old.PNG", "pic1.bmp"}));
  // Restores write permission before the fixture's folder is removed.
  std::filesystem::permissions(Fs("locked.PNG"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

TEST_F(BatchConverterTest, ANameWithAnsiLettersAndTheSameFileAsTarget) {
  // The name carries two bytes above 0x7F, which the converter must pass through unchanged.
  const std::string name = "Bild\xE4\xF6.bmp";
  Put(name, imaging::WriteImage(picture_, FileType::Bmp));
  BatchConverter converter(Format(FileType::Bmp));
  converter.Load(In(name));
  converter.Write(In(name));  // the same folder and format: the file is written over itself
  EXPECT_EQ(Bytes(name), imaging::WriteImage(picture_, FileType::Bmp));
}

TEST(BatchFormats, EveryListEntryNamesItsType) {
  EXPECT_EQ(BatchFileType(".BMP"), FileType::Bmp);
  EXPECT_EQ(BatchFileType(".GIF"), FileType::Gif);
  EXPECT_EQ(BatchFileType(".JPG"), FileType::Jpeg);
  EXPECT_EQ(BatchFileType(".PCX"), FileType::Pcx);
  EXPECT_EQ(BatchFileType(".PNG"), FileType::Png);
  EXPECT_EQ(BatchFileType(".TGA"), FileType::Tga);
  EXPECT_EQ(BatchFileType(".TIF"), FileType::Tiff);
  EXPECT_THROW(BatchFileType(".TIFF"), Error);
  EXPECT_THROW(BatchFileType(".XYZ"), Error);
}

}  // namespace
