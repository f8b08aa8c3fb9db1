/*
 * Tests thumbnail making. FitInArea scales an image into a picture area, keeping the aspect and
 * rounding halves to even. MakeThumbnail scales with a plain stretch or with a resampler filter
 * chosen by quality. ThumbnailFromBytes may read BMP and PNG files row by row, and must match the
 * thumbnail made from the whole decoded image. EveryFilterPng builds a PNG by hand to cover all
 * five row filters and image data split across chunks.
 */
#include "catalog/thumbnail_maker.h"

#include <gtest/gtest.h>

#include <string>

#include <zlib.h>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "imaging/codec.h"
#include "imaging/codec_fixtures.h"
#include "imaging/convert.h"
#include "imaging/resample.h"
#include "imaging/row_reader.h"
#include "imaging/transform.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::catalog;
using imaging::Image;
using imaging::PixelFormat;

namespace {
// These equal the Small and Large picture areas checked in the layout tests.
constexpr CellSize kSmall{80, 60};
constexpr CellSize kLarge{160, 120};

Image Photo(int w, int h) { return imaging::fixtures::Pattern(w, h, PixelFormat::TrueColour); }
// An 8-bit RGB PNG whose rows use the five filter types in turn, built by hand.
std::vector<std::uint8_t> EveryFilterPng(const Image& image) {
  // PNG rows of 8-bit RGB take three bytes per pixel.
  const int w = image.Width(), h = image.Height();
  const std::size_t n = static_cast<std::size_t>(w) * 3;
  std::vector<std::uint8_t> raw, previous(n, 0);
  for (int y = 0; y < h; ++y) {
    std::vector<std::uint8_t> row(n);
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k) row[3 * x + k] = image.Row(y)[3 * x + 2 - k];  // RGB
    // y % 5 cycles the PNG filters none, sub, up, average and Paeth.
    const int filter = y % 5;
    raw.push_back(static_cast<std::uint8_t>(filter));
    for (std::size_t i = 0; i < n; ++i) {
      // a is the byte to the left, b the one above and c the one above-left. Each is zero before
      // the first pixel, and previous starts as zeros for the first row.
      const int a = i >= 3 ? row[i - 3] : 0, b = previous[i], c = i >= 3 ? previous[i - 3] : 0;
      int predictor = 0;
      if (filter == 1) predictor = a;
      if (filter == 2) predictor = b;
      if (filter == 3) predictor = (a + b) / 2;
      if (filter == 4) {
        // This is the Paeth choice, with ties going to a, then b, then c as the PNG standard
        // orders them.
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      // The difference wraps modulo 256 through the cast, which the decoder undoes.
      raw.push_back(static_cast<std::uint8_t>(row[i] - predictor));
    }
    previous = row;
  }
  // compressBound gives room enough, compress sets size to the real length, and the buffer is
  // shrunk to it.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(size);
  compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(size);
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Each chunk is a big-endian length, the type, the data, then a CRC over type and data only.
  auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(data.size() >> shift));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(crc >> shift));
  };
  std::vector<std::uint8_t> header;
  for (const std::uint32_t v : {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
  // Bit depth 8, colour type 2 (RGB), then default compression, default filter method and no
  // interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  chunk("IHDR", header);
  // The data in two chunks, split inside a row.
  chunk("IDAT", std::vector<std::uint8_t>(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 3)));
  chunk("IDAT", std::vector<std::uint8_t>(packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 3), packed.end()));
  chunk("IEND", {});
  return out;
}
}  // namespace

// 10x1000 into 80x60 is limited by height: the width is 10 * 60 / 1000 = 0.6, which gives 1, and
// the offset is 39.5, which gives 40. For 1920x1080 into 160x120 the width limits, giving 160x90
// with offset (120 - 90) / 2 = 15.
TEST(ThumbnailFit, KeepsTheAspectWithHalvesToEven) {
  const struct {
    int iw, ih;
    CellSize area;
    output::PrintSize size;
    output::PrintPoint offset;
  } cases[] = {
      {10, 1000, kSmall, {1, 60}, {40, 0}},    // nearest(0.6) = 1, offset nearest(39.5) = 40
      {32, 5, kSmall, {80, 12}, {0, 24}},      // 80 x 5 / 32 = 12.5 goes to 12
      {32, 7, kSmall, {80, 18}, {0, 21}},      // 17.5 goes to 18
      {59, 60, kSmall, {59, 60}, {10, 0}},     // offset (80 - 59) / 2 = 10.5 goes to 10
      {1920, 1080, kLarge, {160, 90}, {0, 15}},
      {1000, 1000, kLarge, {120, 120}, {20, 0}},  // square: starts at the height
      {4000, 1, kSmall, {80, 1}, {0, 30}},
  };
  for (const auto& c : cases) {
    const auto fit = FitInArea(c.iw, c.ih, c.area);
    EXPECT_EQ(fit.size, c.size) << c.iw << "x" << c.ih;
    EXPECT_EQ(fit.offset, c.offset) << c.iw << "x" << c.ih;
  }
}

// A side under 20 forces the plain stretch even at quality 2. 20 by 20 is filtered, and quality 0
// is always plain.
TEST(ThumbnailMaker, AThinImageIsStretchedPlainlyEvenAtHighQuality) {
  const Image tall = Photo(10, 1000);
  const Thumbnail thumb = MakeThumbnail(tall, kSmall, 2);
  EXPECT_EQ(thumb.picture.Width(), 1);
  EXPECT_EQ(thumb.picture.Height(), 60);
  EXPECT_EQ(thumb.x, 40);
  EXPECT_EQ(thumb.picture, imaging::StretchPlain(tall, 1, 60));
  EXPECT_EQ(ScalingFor(2, {19, 60}), ThumbScaling::Plain);
  EXPECT_EQ(ScalingFor(2, {60, 19}), ThumbScaling::Plain);
  EXPECT_EQ(ScalingFor(2, {20, 20}), ThumbScaling::Filtered);
  EXPECT_EQ(ScalingFor(0, {80, 60}), ThumbScaling::Plain);
}

// 300x200 in 160x120 gives 160 by 106.67, rounded to 107. Qualities 1 to 6 are cast straight to
// the resampler filter.
TEST(ThumbnailMaker, EachQualityUsesTheResamplerFilterOfItsIndex) {
  const Image photo = Photo(300, 200);
  for (int quality = 1; quality <= 6; ++quality) {
    const Thumbnail thumb = MakeThumbnail(photo, kLarge, quality);
    EXPECT_EQ(thumb.picture,
              imaging::Resample(photo, 160, 107, static_cast<imaging::ResampleFilter>(quality)))
        << quality;
  }
  EXPECT_EQ(MakeThumbnail(photo, kLarge, 0).picture, imaging::StretchPlain(photo, 160, 107));
}

TEST(ThumbnailMaker, FilesReadRowByRowGiveTheSameThumbnailAsTheWholeImage) {
  // 203 pixels take 609 bytes, which BMP pads to 612, so the row reader must skip padding.
  const Image photo = Photo(203, 131);  // odd width: BMP rows carry padding
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
      {"bottom-up.bmp", imaging::WriteImage(photo, imaging::FileType::Bmp)},
      {"top-down.bmp", imaging::fixtures::Bmp("t", photo, 40, 24, 0, true).bytes},
      {"v5.bmp", imaging::fixtures::Bmp("v", photo, 124, 24, 0, false).bytes},
      {"plain.png", imaging::WriteImage(photo, imaging::FileType::Png)},
      {"hand.png", imaging::fixtures::RgbPng(photo, false)},
      {"filters.png", EveryFilterPng(photo)},
      {"interlaced.png", imaging::fixtures::RgbPng(photo, true)},  // decoded whole
      {"palette.gif", imaging::WriteImage(imaging::ToGifPalette(photo), imaging::FileType::Gif)},
  };
  for (const auto& [name, bytes] : files) {
    // The row by row path takes the plain files; the others are decoded whole.
    const bool by_rows = name != "interlaced.png" && name != "palette.gif";
    EXPECT_EQ(imaging::OpenTrueColourRows(bytes) != nullptr, by_rows) << name;
    const Image whole = imaging::ReadImage(bytes, name);
    // Qualities 2 and 4 cover filtered scaling and 0 the plain stretch.
    for (const int quality : {2, 4, 0}) {
      const Thumbnail from_file = ThumbnailFromBytes(bytes, name, kLarge, quality);
      const Thumbnail from_image = MakeThumbnail(whole, kLarge, quality);
      EXPECT_EQ(from_file.picture, from_image.picture) << name << " quality " << quality;
      EXPECT_EQ(from_file.x, from_image.x) << name;
      EXPECT_EQ(from_file.y, from_image.y) << name;
    }
  }
}

// The file is cut at two thirds, and the thumbnail must match one made from what ReadImage decodes
// of that cut file.
TEST(ThumbnailMaker, ADamagedPngShowsWhatOfItArrivedLikeTheViewDoes) {
  const Image photo = Photo(240, 180);
  auto bytes = imaging::WriteImage(photo, imaging::FileType::Png);
  bytes.resize(bytes.size() * 2 / 3);  // ends inside the image data
  const Image partial = imaging::ReadImage(bytes, "cut.png");
  const Thumbnail thumb = ThumbnailFromBytes(bytes, "cut.png", kLarge, 2);
  EXPECT_EQ(thumb.picture, MakeThumbnail(partial, kLarge, 2).picture);
}

// Bytes that are no image throw Error. A missing path throws an Error of the InputOutput kind. A
// 64x48 file fills 80x60 exactly and, at quality 2, matches the Hermite filter.
TEST(ThumbnailMaker, AFileThatIsNoImageIsAnErrorAndAMissingOneNamesItsPath) {
  const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_THROW(ThumbnailFromBytes(junk, "x.png", kSmall, 2), Error);
  TempFolder dir;
  const std::string missing = JoinPath(dir.path(), "gone.bmp");
  try {
    LoadThumbnail(missing, kSmall, 2);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::InputOutput);
  }
  const std::string present = JoinPath(dir.path(), "pic1.bmp");
  imaging::WriteImageFile(present, Photo(64, 48));
  EXPECT_EQ(LoadThumbnail(present, kSmall, 2).picture, imaging::Resample(Photo(64, 48), 80, 60, imaging::ResampleFilter::Hermite));
}

// One loader alternates big and small files twice, so a buffer left holding the big file's tail
// would spoil the small thumbnail.
TEST(ThumbnailLoader, OneBufferServesFilesOfEverySizeInTurn) {
  TempFolder dir;
  const Image big = Photo(300, 200), small = Photo(40, 30);
  const std::string big_path = JoinPath(dir.path(), "pic1.bmp"), small_path = JoinPath(dir.path(), "pic2.png");
  imaging::WriteImageFile(big_path, big);
  imaging::WriteImageFile(small_path, small);
  ThumbnailLoader loader;
  // The small file after the big one is read alone, not with the big one's tail.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(loader.Load(big_path, kLarge, 2).picture, MakeThumbnail(big, kLarge, 2).picture);
    EXPECT_EQ(loader.Load(small_path, kLarge, 2).picture, MakeThumbnail(small, kLarge, 2).picture);
  }
  // Ten preset bytes show that ReadFileInto empties the buffer for an empty file rather than
  // leaving old contents.
  std::vector<std::uint8_t> buffer(10, 7);
  WriteFileBytes(JoinPath(dir.path(), "empty.bin"), {});
  ReadFileInto(JoinPath(dir.path(), "empty.bin"), buffer);
  EXPECT_TRUE(buffer.empty());
  EXPECT_THROW(ReadFileInto(JoinPath(dir.path(), "gone.bin"), buffer), Error);
}
