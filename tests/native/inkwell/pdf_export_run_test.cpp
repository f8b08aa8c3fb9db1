/*
 * Tests WritePdfFromList, which turns a list file of bitmaps into a PDF. Each test fills a
 * temporary working folder with bitmaps and a list, starts from the fixture's default run, and
 * reads the PDF back as text with regular expressions to check each page's box and where its
 * picture is drawn. The last two tests check that an existing PDF is left alone when no page is
 * made or the write throws, and that the temp file does not remain.
 */
#include "inkwell/pdf_export_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "imaging/codec.h"
#include "output/pdf_export_request.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::inkwell;
using imaging::Image;
using imaging::PixelFormat;

namespace {

// Byte-for-byte conversions: used to write list text and to read the uncompressed PDF back as a
// string.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// What a page of the PDF says: its box and where its picture is drawn (the matrix of
// the "cm" before "Do"), in points.
struct PdfPage {
  double width = 0, height = 0;
  double drawn_width = 0, drawn_height = 0, x = 0, y = 0;
};

// The pages of the uncompressed PDFs inkwell writes, read with patterns: each page object
// names its MediaBox; the content streams hold one "w 0 0 h x y cm /Name Do" each, in page
// order.
std::vector<PdfPage> ReadPages(const std::string& pdf) {
  std::vector<PdfPage> pages;
  // The \s after /Page stops "/Type /Pages" from matching. The lazy [^>]*? keeps the search inside
  // one dictionary, so a MediaBox in another object is not credited to this page. Only boxes
  // starting at 0 0 are read.
  const std::regex box(R"(/Type /Page\s[^>]*?/MediaBox \[\s*0 0 ([\d.]+) ([\d.]+)\s*\])");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), box); it != std::sregex_iterator(); ++it)
    pages.push_back(PdfPage{std::stod((*it)[1]), std::stod((*it)[2])});
  const std::regex draw(R"(([-\d.]+) 0 0 ([-\d.]+) ([-\d.]+) ([-\d.]+) cm\s*/\w+ Do)");
  std::size_t i = 0;
  // Drawings are paired with pages by order alone. Drawings beyond the page count are ignored, and
  // pages without a drawing keep zeros, which then fail the size checks.
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), draw); it != std::sregex_iterator() && i < pages.size();
       ++it, ++i) {
    pages[i].drawn_width = std::stod((*it)[1]);
    pages[i].drawn_height = std::stod((*it)[2]);
    pages[i].x = std::stod((*it)[3]);
    pages[i].y = std::stod((*it)[4]);
  }
  return pages;
}

class InkwellRun : public ::testing::Test {
 protected:
  std::string Work(const std::string& name) const { return JoinPath(work_.path(), name); }
  void PutBitmap(const std::string& name, int w, int h) const {
    imaging::WriteImageFile(Work(name), Image(w, h, PixelFormat::TrueColour));
  }
  void WriteList(const std::string& text) const { WriteFileBytes(Work(output::kPdfListFileName), Bytes(text)); }
  // Default run: a 1024x768 screen on Letter paper, with output and temp files in the working
  // folder. Tests change fields on the returned copy.
  PdfExportRun Run() const {
    PdfExportRun run;
    run.pdf_path = Work("out.pdf");
    run.temp_path = Work("out.tmp");
    run.working_folder = work_.path();
    run.screen_width = 1024;
    run.screen_height = 768;
    run.page = kLetterPage;
    return run;
  }
  // Each test gets its own folder, so files from one test never reach another.
  TempFolder work_;
};

}  // namespace

TEST_F(InkwellRun, ThreeListedBitmapsMakeThreePagesDrawnFromTheTopLeftCorner) {
  PutBitmap("pdf0.bmp", 1024, 768);
  PutBitmap("pdf2.bmp", 300, 600);
  PutBitmap("pdf3.bmp", 512, 256);
  // pdf1 is skipped on purpose, so the list's numbering has a gap; the page count still follows
  // the list.
  WriteList(output::PdfListText({Work("pdf0.bmp"), Work("pdf2.bmp"), Work("pdf3.bmp")}));
  const PdfExportResult result = WritePdfFromList(Run());
  EXPECT_EQ(result.listed, 3);
  EXPECT_EQ(result.pages, 3);
  EXPECT_FALSE(FileExists(Work("out.tmp")));
  const std::string pdf = Text(ReadFileBytes(Work("out.pdf")));
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  const auto pages = ReadPages(pdf);
  ASSERT_EQ(pages.size(), 3u);
  // Inches times 72: 8.5 x 6.375, 4.296875 x 8.59375, 4.25 x 2.125 on Letter pages.
  const double want[3][2] = {{612, 459}, {309.375, 618.75}, {306, 153}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(pages[i].width, 612);
    EXPECT_DOUBLE_EQ(pages[i].height, 792);
    EXPECT_NEAR(pages[i].drawn_width, want[i][0], 0.01);
    EXPECT_NEAR(pages[i].drawn_height, want[i][1], 0.01);
    EXPECT_NEAR(pages[i].x, 0, 0.01);
    EXPECT_NEAR(pages[i].y + pages[i].drawn_height, 792, 0.01);  // its top edge at the page's top
  }
}

TEST_F(InkwellRun, ThePageIsThePaperGiven) {
  PutBitmap("pdf0.bmp", 1024, 768);
  WriteList(Work("pdf0.bmp"));
  PdfExportRun run = Run();
  // 2480/300 in times 72 is 595.2 pt and 3508/300 in times 72 is 841.92 pt. A 1024-wide landscape
  // picture fills the whole width, 595.2.
  run.page = SizeInches{2480.0 / 300, 3508.0 / 300};  // A4
  ASSERT_EQ(WritePdfFromList(run).pages, 1);
  const auto pages = ReadPages(Text(ReadFileBytes(Work("out.pdf"))));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].width, 595.2, 0.01);
  EXPECT_NEAR(pages[0].height, 841.92, 0.01);
  EXPECT_NEAR(pages[0].drawn_width, 595.2, 0.01);
}

TEST_F(InkwellRun, MissingAndDamagedFilesAndBadLinesMakeNoPage) {
  PutBitmap("pdf0.bmp", 100, 50);
  PutBitmap("pdf4.bmp", 50, 100);
  WriteFileBytes(Work("pdf1.bmp"), Bytes("BM not a bitmap"));
  imaging::WriteImageFile(Work("pdf2.png"), Image(8, 8, PixelFormat::TrueColour));
  // The list has a blank line, a damaged BMP, a PNG, a missing file, a 5000-character line and a
  // path outside the working folder.
  const std::string list = Work("pdf0.bmp") + "\r\n\r\n" + Work("pdf1.bmp") + "\r\n" + Work("pdf2.png") + "\r\n" +
                           Work("pdf3.bmp") + "\r\n" + std::string(5000, 'x') + "\r\n" + "/etc/passwd\r\n" +
                           Work("pdf4.bmp");  // no line end
  WriteList(list);
  const PdfExportResult result = WritePdfFromList(Run());
  // Five is the count of named files in the working folder. The blank, overlong and outside lines
  // are not counted, and of the five only pdf0 and pdf4 make pages.
  EXPECT_EQ(result.listed, 5);
  EXPECT_EQ(result.pages, 2);
  const auto pages = ReadPages(Text(ReadFileBytes(Work("out.pdf"))));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_GT(pages[0].drawn_width, pages[0].drawn_height);  // pdf0, landscape
  EXPECT_LT(pages[1].drawn_width, pages[1].drawn_height);  // pdf4, portrait
}

TEST_F(InkwellRun, WithoutAPageNothingIsWrittenAndAnOldFileStays) {
  WriteFileBytes(Work("out.pdf"), Bytes("an older PDF"));
  struct Case {
    const char* what;
    std::function<void()> prepare;
  };
  // The cases run in order in one folder. "no list file" must come first, because every later case
  // writes a list.
  const Case cases[] = {
      {"no list file", [] {}},
      {"an empty list", [&] { WriteList(""); }},
      {"only missing bitmaps", [&] { WriteList(Work("pdf0.bmp") + "\r\n" + Work("pdf1.bmp") + "\r\n"); }},
      {"only a damaged bitmap",
       [&] {
         WriteFileBytes(Work("pdf5.bmp"), Bytes("BM"));
         WriteList(Work("pdf5.bmp") + "\r\n");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    EXPECT_EQ(WritePdfFromList(Run()).pages, 0);
    EXPECT_EQ(Text(ReadFileBytes(Work("out.pdf"))), "an older PDF");
    EXPECT_FALSE(FileExists(Work("out.tmp")));
  }
}

TEST_F(InkwellRun, AFailedWriteKeepsTheOldFile) {
  PutBitmap("pdf0.bmp", 64, 48);
  WriteList(Work("pdf0.bmp"));
  WriteFileBytes(Work("out.pdf"), Bytes("an older PDF"));
  PdfExportRun run = Run();
  // The temp path lies in a folder that does not exist, so the write throws Error before out.pdf
  // is touched.
  run.temp_path = Work("no such folder\\out.tmp");
  EXPECT_THROW(WritePdfFromList(run), Error);
  EXPECT_EQ(Text(ReadFileBytes(Work("out.pdf"))), "an older PDF");
}
