/*
 * Tests WritePdfExportFiles, which takes (position, path) pairs. Each readable image is written
 * into the working folder as pdf<position>.bmp, the written paths are listed one per CR LF line in
 * temppdf.txt, and the function reports which entries were left out and which was exported last.
 * Picture fills a true-colour image with varied pixels so that a converted copy can be compared
 * with a re-encoded one.
 */
#include "output/pdf_export_files.h"

#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/text.h"
#include "imaging/codec.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::output;

namespace {

imaging::Image Picture(int w, int h) {
  imaging::Image img(w, h, imaging::PixelFormat::TrueColour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Three bytes per pixel in each TrueColour row.
      auto* p = img.Row(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(x * 9);
      p[1] = static_cast<std::uint8_t>(y * 7);
      p[2] = static_cast<std::uint8_t>(x + y);
    }
  return img;
}

std::string Text(const std::string& path) {
  const auto b = ReadFileBytes(path);
  return {b.begin(), b.end()};
}

}  // namespace

TEST(PdfExportFiles, EachReadableImageBecomesItsPositionsBitmap_TheOthersMakeNoPage) {
  TempFolder t;
  const std::string work = t.path();
  const imaging::Image picture = Picture(30, 20);
  const std::string bmp = JoinPath(work, "pic1.bmp");
  const std::string png = JoinPath(work, "pic2.png");
  const std::string broken = JoinPath(work, "pic3.bmp");
  imaging::WriteImageFile(bmp, picture);
  imaging::WriteImageFile(png, picture);
  auto truncated = ReadFileBytes(bmp);
  // Half the file keeps the bitmap header but cuts off pixel rows, so reading it fails.
  truncated.resize(truncated.size() / 2);  // the rows run past its end
  WriteFileBytes(broken, truncated);

  // The first number of each pair names the bitmap; left_out and last_exported give positions in
  // this input vector. Here gone.bmp and the broken file are entries 1 and 3, and the PNG is entry
  // 2.
  const PdfExportFiles files = WritePdfExportFiles(
      {{0, bmp}, {2, JoinPath(work, "gone.bmp")}, {3, png}, {4, broken}}, work);

  const std::string first = JoinPath(work, "pdf0.bmp"), second = JoinPath(work, "pdf3.bmp");
  EXPECT_EQ(files.listed, (std::vector<std::string>{first, second}));
  EXPECT_EQ(files.left_out, (std::vector<std::size_t>{1, 3}));
  EXPECT_EQ(files.last_exported, 2u);
  // Every line, the last included, ends in CR LF.
  EXPECT_EQ(Text(JoinPath(work, "temppdf.txt")), first + "\r\n" + second + "\r\n");
  // A plain bitmap goes over as it is; any other image as a bitmap of the same pixels.
  EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(bmp));
  EXPECT_EQ(ReadFileBytes(second), imaging::WriteImage(picture, imaging::FileType::Bmp));
  // Entries that could not be read leave no bitmap behind.
  EXPECT_FALSE(FileExists(JoinPath(work, "pdf2.bmp")));
  EXPECT_FALSE(FileExists(JoinPath(work, "pdf4.bmp")));
}

TEST(PdfExportFiles, NothingReadableLeavesTheOldListAlone) {
  TempFolder t;
  const std::string list = JoinPath(t.path(), "temppdf.txt");
  WriteFileBytes(list, std::vector<std::uint8_t>{'o', 'l', 'd'});
  // When nothing is readable the list is not rewritten, and left_out holds the only entry, 0.
  const PdfExportFiles files = WritePdfExportFiles({{1, JoinPath(t.path(), "gone.png")}}, t.path());
  EXPECT_TRUE(files.listed.empty());
  EXPECT_EQ(files.left_out, (std::vector<std::size_t>{0}));
  EXPECT_EQ(Text(list), "old");
}
