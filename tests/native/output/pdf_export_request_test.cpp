/*
 * Tests the request side of the PDF export. The tests cover names of the form pdf<n>.bmp in the
 * working folder, the list text joining them, the parameters passed to Inkwell with an optional
 * "y" to open the PDF, and ListedBitmapPaths. ListedBitmapPaths reads the list back and keeps only
 * lines naming a file at or below the working folder, in plain form and within
 * kMaxListedPathLength.
 */
#include "output/pdf_export_request.h"

#include <gtest/gtest.h>

using namespace ocelot::output;

namespace {
// Only a string; these tests touch no files.
const std::string kWork = "C:\\Users\\ann\\Documents\\Ocelot";
}  // namespace

TEST(PdfExportRequest, ImagesZeroTwoAndThreeMakeThreeCrLfLinesOfPdfBitmaps) {
  const std::vector<std::string> paths{PdfBitmapPath(kWork, 0), PdfBitmapPath(kWork, 2), PdfBitmapPath(kWork, 3)};
  EXPECT_EQ(PdfListText(paths), kWork + "\\pdf0.bmp\r\n" + kWork + "\\pdf2.bmp\r\n" + kWork + "\\pdf3.bmp\r\n");
  // The index is written in decimal without padding.
  EXPECT_EQ(PdfBitmapPath(kWork, 12), kWork + "\\pdf12.bmp");
}

TEST(PdfExportRequest, ParametersQuoteThePathAndAddYOnlyToOpen) {
  EXPECT_EQ(InkwellParameters("C:\\My Files\\report one.pdf", false), "\"C:\\My Files\\report one.pdf\"");
  // The path is quoted so that its blanks stay one argument; " y" goes after the closing quote.
  EXPECT_EQ(InkwellParameters("C:\\My Files\\report one.pdf", true), "\"C:\\My Files\\report one.pdf\" y");
}

TEST(PdfExportRequest, OnlyYOrCapitalYOpensThePdf) {
  EXPECT_TRUE(OpensPdfAfterSave("y"));
  EXPECT_TRUE(OpensPdfAfterSave("Y"));
  // Only an exact match counts: blanks around the letter are not trimmed.
  for (const char* other : {"", "yes", "Yes", "n", "1", " y", "y "}) EXPECT_FALSE(OpensPdfAfterSave(other)) << other;
}

TEST(PdfExportRequest, TheListAsWrittenReadsBackInOrder) {
  const std::vector<std::string> paths{PdfBitmapPath(kWork, 4), PdfBitmapPath(kWork, 1)};
  EXPECT_EQ(ListedBitmapPaths(PdfListText(paths), kWork), paths);
}

TEST(PdfExportRequest, BadLinesAreLeftOutAndTheRestKept) {
  const std::string good = kWork + "\\pdf0.bmp";
  const std::string sub = kWork + "\\old\\pdf1.bmp";
  struct Case {
    const char* what;
    std::string line;
  };
  // Each bad line sits between two good ones and is dropped alone. The good "sub" line shows that
  // a subfolder below the working folder is accepted.
  const Case bad[] = {
      {"blank", ""},
      {"blanks only", "   "},
      {"another folder", "C:\\Windows\\win.ini"},
      {"a folder sharing the start of the name", kWork + "2\\pdf0.bmp"},
      {"the working folder itself", kWork},
      {"the working folder with a backslash", kWork + "\\"},
      {"a step up", kWork + "\\..\\secret.bmp"},
      {"a step up with slashes", kWork + "\\sub/../../secret.bmp"},
      {"a dot step", kWork + "\\.\\pdf0.bmp"},
      {"a doubled backslash", kWork + "\\\\pdf0.bmp"},
      {"a stream name", kWork + "\\pdf0.bmp:hidden"},
      {"relative", "pdf0.bmp"},
      {"overlong", kWork + "\\" + std::string(300, 'a') + ".bmp"},
      {"a NUL inside", kWork + std::string("\\pdf0.bmp\0x", 11)},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    // The good lines stay in the same order, and a last line without an ending is still read.
    const std::string text = good + "\r\n" + c.line + "\r\n" + sub;  // the last line has no ending
    EXPECT_EQ(ListedBitmapPaths(text, kWork), (std::vector<std::string>{good, sub}));
  }
}

TEST(PdfExportRequest, AnyLineEndingEndsALineAndCaseDoesNotMatter) {
  const std::string lower = "c:\\users\\ann\\documents\\ocelot\\PDF1.BMP";
  const std::string text = kWork + "\\pdf0.bmp\n" + lower + "\r" + kWork + "\\pdf2.bmp";
  EXPECT_EQ(ListedBitmapPaths(text, kWork),
            (std::vector<std::string>{kWork + "\\pdf0.bmp", lower, kWork + "\\pdf2.bmp"}));
  // A working folder given with its backslash reads the same.
  EXPECT_EQ(ListedBitmapPaths(text, kWork + "\\").size(), 3u);
  // An empty list, or an empty working folder, yields no paths.
  EXPECT_TRUE(ListedBitmapPaths("", kWork).empty());
  EXPECT_TRUE(ListedBitmapPaths(kWork + "\\pdf0.bmp", "").empty());
}

TEST(PdfExportRequest, ALineJustAtTheLimitIsKeptOneLongerIsNot) {
  const std::string head = kWork + "\\";
  // at_limit is exactly kMaxListedPathLength characters long.
  const std::string at_limit = head + std::string(kMaxListedPathLength - head.size(), 'b');
  const std::string over = at_limit + "b";
  EXPECT_EQ(ListedBitmapPaths(at_limit + "\r\n" + over, kWork), std::vector<std::string>{at_limit});
}
