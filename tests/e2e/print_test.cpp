// Printing on the session's PDF printer: the layouts' pages as PDF files, rendered back to
// pixels with pdftoppm, the print error dialog, the printer setup file, and printing from
// the thumbnails viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "commands/command_ids.h"
#include "driver/editor_window.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/ocelot_driver.h"
#include "driver/menus.h"
#include "driver/test_fixtures.h"
#include "driver/thumbs_viewer.h"
#include "driver/toolbar.h"
#include "imaging/codec.h"
#include "output/print_layout.h"
#include "output/printer_setup_file.h"
#include "settings/setting_enums.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;
using imaging::Image;
using imaging::PixelFormat;
using output::PrintRect;
using settings::SettingsRecord;

namespace {
namespace fs = std::filesystem;

// The printer every job goes to and every device context here is opened on; the setup-file tests
// compare the saved printer name and the DEVMODE's device name with it.
constexpr char kPrinter[] = "OcelotPDF";
constexpr int kRenderDpi = 100;  // pages are rendered at a third of the printer's 300 dpi
// At 100 dpi one rendered pixel covers 3 printer pixels, so PlacedAt allows 3 * 3 = 9 printer
// pixels of difference on each edge.
constexpr int kTolerance = 3;    // rendered pixels


// The folder the printer writes its PDF files into, read from the environment. When the variable
// is unset this is empty, the directory scans below then find nothing, and PrintSession records a
// failure.
std::string PrintOutput() {
  const char* out = std::getenv("OCELOT_PRINT_OUTPUT");
  return out ? out : "";
}

// Drops the two-character drive prefix and turns the separators, so "Z:\tmp\a.pdf" becomes
// "/tmp/a.pdf". A path shorter than two characters makes substr throw std::out_of_range.
std::string UnixPath(const std::string& windows_path) {
  std::string p = windows_path.substr(2);  // the Z: drive is the Unix root
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

// Builds a 24-bit image of one colour. Each row is reached through Row, so any padding at the end
// of a row is left alone.
Image Solid(int w, int h, COLORREF c) {
  Image img(w, h, PixelFormat::TrueColour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The bytes go blue, green, red, while COLORREF keeps red in its low byte, so each channel
      // is taken out by name.
      auto* p = img.Row(y) + x * 3;
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  return img;
}

// Runs a Linux program (Wine starts Unix executables itself) and waits for it.
bool RunUnix(const std::string& command_line) {
  // CreateProcessA takes the command line as a writable LPSTR, which is why cmd.data() is passed
  // and not a literal.
  std::string cmd = "start.exe /wait /unix " + command_line;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
    return false;
  // True only if the process ends within 60 s; its exit code is not read. Both handles are closed
  // whether or not the wait succeeded.
  const bool done = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return done;
}

// One PDF in the output folder, with the number used to put the jobs in order.
struct PrintedJob {
  std::string path;
  // atoi stops at the first non-digit, so "x_job_12_y.pdf" gives 12. A name without "job_" gives
  // 0.
  int job = 0;  // the CUPS job number in the file name
};

// The PDF files of the printer, oldest job first.
std::vector<PrintedJob> PrintedJobs() {
  std::vector<PrintedJob> jobs;
  std::error_code ec;
  // The error_code overload reports a missing or unreadable folder through ec, so the loop then
  // runs zero times and nothing is thrown.
  for (const auto& e : fs::directory_iterator(PrintOutput(), ec)) {
    const std::string name = e.path().filename().string();
    // Keeps only names that end in ".pdf" in any letter case. Shorter names are skipped first so
    // the four-character substr cannot start before the beginning.
    if (name.size() < 4 || ToLower(name.substr(name.size() - 4)) != ".pdf") continue;
    const auto at = name.find("job_");
    jobs.push_back({e.path().string(), at == std::string::npos ? 0 : std::atoi(name.c_str() + at + 4)});
  }
  // Sorting by number, not by name, puts job 10 after job 9. Files without a number come first,
  // and std::sort gives no fixed order among equal numbers.
  std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.job < b.job; });
  return jobs;
}

// A PDF counts as fully written once its last 32 bytes hold the "%%EOF" end marker. A file that
// cannot be read yet counts as not whole.
bool WholePdf(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const Error&) {
    return false;
  }
  // The min keeps the tail inside files shorter than 32 bytes. An empty file gives an empty tail,
  // and so false.
  const std::string tail(bytes.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 32)), bytes.end());
  return tail.find("%%EOF") != std::string::npos;
}

// Waits until the printer has written `count` whole PDF files (and no more come soon).
std::vector<PrintedJob> WaitForJobs(std::size_t count, Duration timeout = 60s) {
  // The result of this wait is ignored. On timeout the current list is returned anyway, and the
  // callers' size assertions report the shortfall.
  WaitFor(
      [&] {
        const auto jobs = PrintedJobs();
        return jobs.size() >= count && std::all_of(jobs.begin(), jobs.end(), [](const auto& j) { return WholePdf(j.path); });
      },
      timeout);
  // No further job comes.
  WaitFor([&] { return PrintedJobs().size() > count; }, 1500ms);
  // The second wait above should run its full 1.5 s. If an extra job appears it ends early, this
  // list then holds more than count entries, and the callers' size checks fail.
  return PrintedJobs();
}

// Empties the output folder so the counts and job order of a test see only its own jobs. Removal
// errors are ignored.
void ClearPrintOutput() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(PrintOutput(), ec)) fs::remove_all(e.path(), ec);
}

// Counts page objects by scanning the raw bytes for "/Type" followed by "/Page", with any number
// of spaces between. "/Type /Page" and "/Type/Page" both count; "/Type /Pages", the page tree,
// does not.
int PdfPageCount(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  const std::string text(bytes.begin(), bytes.end());
  int pages = 0;
  // The ++at moves past each match so find does not return the same position again.
  for (std::size_t at = 0; (at = text.find("/Type", at)) != std::string::npos; ++at) {
    std::size_t v = at + 5;
    while (v < text.size() && text[v] == ' ') ++v;
    // v can be at most text.size(), because "/Type" was found at `at`, so compare never starts
    // beyond the end.
    if (text.compare(v, 5, "/Page") == 0 && (v + 5 >= text.size() || text[v + 5] != 's')) ++pages;
  }
  return pages;
}

// The document title the job carried, as the PDF's information dictionary holds it.
std::string PdfTitle(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  const std::string text(bytes.begin(), bytes.end());
  // Takes the text between the first '(' after "/Title" and the next ')', so "/Title (Report)"
  // gives "Report". With no '(' both finds return npos and the result is empty.
  const auto at = text.find("/Title");
  if (at == std::string::npos) return {};
  const auto open = text.find('(', at);
  const auto close = text.find(')', open);
  return open == std::string::npos || close == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1);
}

// The first page of the PDF as pixels at kRenderDpi.
std::optional<Image> RenderPage(const std::string& pdf) {
  // With -singlefile, pdftoppm renders only the first page and writes it to prefix + ".png"
  // without a page-number suffix, which is the name read below.
  const std::string prefix = pdf + ".page";
  if (!RunUnix("/usr/bin/pdftoppm -r " + std::to_string(kRenderDpi) + " -png -singlefile " + UnixPath(pdf) + " " +
               UnixPath(prefix)))
    return std::nullopt;
  // Wine's start does not wait for a Unix program: read once the file is whole.
  std::optional<Image> page;
  // Decoding a partly written PNG throws Error, which is swallowed so the read is tried again.
  // After 30 s without success the result is nullopt.
  WaitFor(
      [&] {
        try {
          page = imaging::ReadImageFile(prefix + ".png");
        } catch (const Error&) {
        }
        return page.has_value();
      },
      30s);
  return page;
}

// Sums the absolute channel differences. For kRed (220,30,30) against a rendered (200,40,35) that
// is 20+10+5 = 35, which is near; against kOrange it is 20+120+10 = 150, which is not.
bool Near(const Image& page, int x, int y, COLORREF c) {
  const imaging::Rgb p = page.PixelColour(x, y);
  return std::abs(p.r - GetRValue(c)) + std::abs(p.g - GetGValue(c)) + std::abs(p.b - GetBValue(c)) < 60;
}

// Bounds of the pixels near the colour, in printer pixels (the render scaled up); an
// empty rectangle when there are none.
PrintRect BoundsOf(const Image& page, COLORREF c) {
  // The bounds start inverted so the first matching pixel sets all four. right and bottom are
  // exclusive, hence the +1.
  int left = page.Width(), top = page.Height(), right = -1, bottom = -1;
  for (int y = 0; y < page.Height(); ++y)
    for (int x = 0; x < page.Width(); ++x)
      if (Near(page, x, y, c)) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
  // right stays -1 only when no pixel matched. The tests read the value-initialised rectangle
  // returned here as having width 0.
  if (right < 0) return {};
  // k is 3 at 100 dpi. Rendered pixels x 10..39, y 20..49 become printer (30, 60) with size 90 x
  // 90.
  constexpr int k = 300 / kRenderDpi;
  return {left * k, top * k, (right - left) * k, (bottom - top) * k};
}

// Equal within the rendering's resolution.
::testing::AssertionResult PlacedAt(const PrintRect& got, const PrintRect& want) {
  // Compares the four edges, not the sizes. Want x 0 width 2400 against got x 6 width 2400 passes,
  // since both the left and right edges differ by 6, which is within 9.
  constexpr int slack = kTolerance * 300 / kRenderDpi;
  if (std::abs(got.x - want.x) <= slack && std::abs(got.y - want.y) <= slack &&
      std::abs(got.Right() - want.Right()) <= slack && std::abs(got.Bottom() - want.Bottom()) <= slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "printed at (" << got.x << ", " << got.y << ", " << got.width << " x "
                                       << got.height << "), expected (" << want.x << ", " << want.y << ", "
                                       << want.width << " x " << want.height << ")";
}

// The printer's page as the program measures it: its size, the line height of its font and
// the screen. `devmode` may turn it to landscape.
output::PageMetrics PrinterPage(const DEVMODEA* devmode = nullptr) {
  output::PageMetrics page;
  // Without a device context, for example when the printer is absent, the default metrics come
  // back; the tests check width > 0 first.
  HDC dc = CreateDCA("WINSPOOL", kPrinter, nullptr, devmode);
  if (!dc) return page;
  page.width = GetDeviceCaps(dc, HORZRES);
  page.height = GetDeviceCaps(dc, VERTRES);
  // A negative height asks for the character height of 10 points: MulDiv(10, 300, 72) rounds 41.67
  // to 42 pixels at 300 dpi. The cy of "Hg", which has an ascender and a descender, is taken as
  // the line height.
  HFONT font = CreateFontA(-MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE line{};
  GetTextExtentPoint32A(dc, "Hg", 2, &line);
  page.line_height = line.cy;
  // The old font is selected back before the new one is deleted, because a font still selected
  // into a DC must not be deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  // The screen size comes from system metrics, not from the printer; the layouts scale
  // screen-sized images against it.
  page.screen_width = GetSystemMetrics(SM_CXSCREEN);
  page.screen_height = GetSystemMetrics(SM_CYSCREEN);
  // Orientation is derived from the DC's size, so a landscape DEVMODE shows up here as width >
  // height.
  page.landscape = page.width > page.height;
  return page;
}

// Pixels per inch of the printer and of the screen, as the fitted print reads them.
output::Dpi PrinterDpi() {
  // Returns a value-initialised Dpi when the printer cannot be opened.
  HDC dc = CreateDCA("WINSPOOL", kPrinter, nullptr, nullptr);
  if (!dc) return {};
  const output::Dpi dpi{static_cast<double>(GetDeviceCaps(dc, LOGPIXELSX)),
                        static_cast<double>(GetDeviceCaps(dc, LOGPIXELSY))};
  DeleteDC(dc);
  return dpi;
}

output::Dpi ScreenDpi() {
  // The screen DC from GetDC is given back with ReleaseDC, not DeleteDC.
  HDC dc = GetDC(nullptr);
  const output::Dpi dpi{static_cast<double>(GetDeviceCaps(dc, LOGPIXELSX)),
                        static_cast<double>(GetDeviceCaps(dc, LOGPIXELSY))};
  ReleaseDC(nullptr, dc);
  return dpi;
}

// The printer's DEVMODE, turned to landscape.
std::vector<std::uint8_t> LandscapeDevmode() {
  HANDLE h = nullptr;
  if (!OpenPrinterA(const_cast<char*>(kPrinter), &h, nullptr)) return {};
  // With fMode 0 the call returns the size the full DEVMODE needs, including the driver's private
  // bytes after the public fields.
  const LONG size = DocumentPropertiesA(nullptr, h, const_cast<char*>(kPrinter), nullptr, nullptr, 0);
  // max keeps a negative error return from sizing the vector huge; the size <= 0 check below then
  // returns empty.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<LONG>(size, 0)));
  auto* dm = reinterpret_cast<DEVMODEA*>(bytes.data());
  // DM_OUT_BUFFER fills the buffer with the printer's current settings, which are then changed
  // only in orientation.
  if (size <= 0 || DocumentPropertiesA(nullptr, h, const_cast<char*>(kPrinter), dm, nullptr, DM_OUT_BUFFER) != IDOK) {
    ClosePrinter(h);
    return {};
  }
  // The field bit has to be set for the driver to use dmOrientation. The whole buffer is returned
  // so both CreateDCA and the setup file get the driver's private part too.
  dm->dmFields |= DM_ORIENTATION;
  dm->dmOrientation = DMORIENT_LANDSCAPE;
  ClosePrinter(h);
  return bytes;
}

// A session whose working folder holds the images before the program starts, and an
// empty printer output.
struct PrintSession {
  // Clearing the output, creating the folder and writing default settings all happen before Start,
  // so the program finds them when it launches. EXPECT is used because a constructor cannot end
  // the test with ASSERT.
  explicit PrintSession(const std::string& name) : s(name) {
    EXPECT_FALSE(PrintOutput().empty()) << "OCELOT_PRINT_OUTPUT is not set: no printer in the test session";
    ClearPrintOutput();
    EXPECT_TRUE(CreateFolders(s.docs.DefaultWorkingFolder()));
    settings::WriteSettings(s.docs.DefaultWorkingFolder(), SettingsRecord::Defaults());
  }
  std::string Path(const std::string& file) const { return s.docs.DefaultWorkingFolder() + "\\" + file; }
  void Put(const std::string& file, const Image& img) { imaging::WriteImageFile(Path(file), img); }
  HWND Start() {
    // nullptr when the session could not start. A started program with no main window is reported
    // with its running state and exit code.
    if (!s.Start()) return nullptr;
    HWND main = s.MainWindow();
    if (!main) ADD_FAILURE() << "no main window; running " << s.app.Running() << ", exit code " << std::hex << s.app.ExitCode();
    WaitFor([&] { return IsVisible(main); });
    return main;
  }
  // The index of the name in the list as shown, or -1 when it is not there.
  int LineOf(HWND main, const std::string& name) const {
    const auto lines = ListLines(main);
    const auto it = std::find(lines.begin(), lines.end(), name);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
  // Selects the named lines in the given order. A name missing from the list gives -1, and
  // LB_SETSEL with -1 and TRUE selects every line.
  void SelectNames(HWND main, std::initializer_list<const char*> names) {
    std::vector<int> lines;
    for (const char* n : names) lines.push_back(LineOf(main, n));
    // SelectLines takes an initializer list; select one by one in the order given.
    SendMessageA(GetDlgItem(main, kListId), LB_SETSEL, FALSE, -1);
    // The first LB_SETSEL above, FALSE with -1, cleared every line; each line is then selected in
    // the order given.
    for (int line : lines) SendMessageA(GetDlgItem(main, kListId), LB_SETSEL, TRUE, line);
    // LB_SETSEL does not notify the parent, so LBN_SELCHANGE is sent by hand for the program to
    // see the new selection.
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(kListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(main, kListId)));
  }
  // Picks the command and confirms the system print dialog.
  ::testing::AssertionResult Print(std::initializer_list<std::string> command) {
    // A failed Pick is returned as is. The first message box within 15 s is taken as the system
    // print dialog, and success needs it to close after OK.
    if (auto picked = s.Pick(command); !picked) return picked;
    auto dialog = s.app.WaitMessageBox(15s);
    if (!dialog) return ::testing::AssertionFailure() << "no print dialog";
    if (!Answer(*dialog, "OK")) return ::testing::AssertionFailure() << "print dialog without OK: " << dialog->caption;
    if (!WaitFor([&] { return !IsWindow(dialog->hwnd); }))
      return ::testing::AssertionFailure() << "the print dialog stays";
    return ::testing::AssertionSuccess();
  }
  // The next dialog of the program with this caption.
  std::optional<MessageBoxInfo> WaitDialog(const std::string& caption, Duration timeout = 15s) {
    std::optional<MessageBoxInfo> found;
    WaitFor(
        [&] {
          // Polls in 200 ms slices. Boxes with other captions are passed over and left open;
          // nullopt comes back after the timeout.
          auto box = s.app.WaitMessageBox(200ms);
          if (box && box->caption == caption) found = box;
          return found.has_value();
        },
        timeout);
    return found;
  }
  OcelotSession s;
};

// Menu paths from the main window's menu bar, passed to Pick and Print.
const std::initializer_list<std::string> kImages = {"&File", "&Print", "&Image(s)"};
const std::initializer_list<std::string> kManyToAPage = {"&File", "&Print", "Image(s) as &Many to a Page"};
const std::initializer_list<std::string> kThumbnails = {"&File", "&Print", "&Thumbnails"};

// The colours lie far apart under Near's limit of 60, so the bounds of one never pick up another.
constexpr COLORREF kRed = RGB(220, 30, 30);
constexpr COLORREF kBlue = RGB(30, 30, 220);
constexpr COLORREF kGreen = RGB(30, 180, 30);
constexpr COLORREF kOrange = RGB(240, 150, 20);

// An image whose rows of each strip of the layout have a colour of their own, so every
// page shows which rows it holds.
const COLORREF kStripColours[] = {kRed, kBlue, kGreen, kOrange};
// Paints rows [first_row, first_row + rows) of strip k in colour k. Strips {0, 1200} and {1200,
// 1200} make rows 0-1199 red and 1200-2399 blue. Strips past the fourth are left unpainted.
Image Striped(int iw, int ih, const std::vector<output::PrintStrip>& strips) {
  Image tall(iw, ih, PixelFormat::TrueColour);
  for (std::size_t k = 0; k < strips.size() && k < std::size(kStripColours); ++k) {
    const Image band = Solid(iw, strips[k].rows, kStripColours[k]);
    for (int y = 0; y < strips[k].rows; ++y)
      std::copy(band.Row(y), band.Row(y) + band.Stride(), tall.Row(strips[k].first_row + y));
  }
  return tall;
}
}  // namespace

TEST(Print, ImagesOfAScreenSizedImage_FillsThePageWidthCentredVertically) {
  PrintSession p(TestName());
  const auto page = PrinterPage();
  ASSERT_GT(page.width, 0) << "no printer " << kPrinter;
  p.Put("pic1.bmp", Solid(page.screen_width, page.screen_height, kRed));
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  SelectLines(main, {0});
  ASSERT_TRUE(p.Print(kImages));
  const auto jobs = WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  // rfind with position 0 is a starts-with test on the file name.
  EXPECT_EQ(fs::path(jobs[0].path).filename().string().rfind("Ocelot", 0), 0u) << jobs[0].path;
  EXPECT_EQ(PdfTitle(jobs[0].path), "Ocelot");
  EXPECT_EQ(PdfPageCount(jobs[0].path), 1);
  const auto rendered = RenderPage(jobs[0].path);
  ASSERT_TRUE(rendered);
  // The expected placement comes from the program's own layout function. The two checks after it
  // tie that layout to the rule in the test name before the printed page is compared with it.
  const auto want = output::ImagePagesLayout(page.screen_width, page.screen_height, page, false);
  ASSERT_EQ(want.size(), 1u);
  EXPECT_EQ(want[0].target.width, page.width);
  EXPECT_EQ(want[0].target.y, (page.height - want[0].target.height) / 2);
  EXPECT_TRUE(PlacedAt(BoundsOf(*rendered, kRed), want[0].target));
}

TEST(Print, ImagesOfACaptureThreeScreensTall_OneJobPerStripEachAtTheTop) {
  PrintSession p(TestName());
  const auto page = PrinterPage();
  ASSERT_GT(page.width, 0);
  const int iw = page.screen_width;
  const int ih = page.screen_height * 3;
  // The layout is computed before the image is made, so each strip of the test image gets its own
  // colour.
  const auto strips = output::ImagePagesLayout(iw, ih, page, false);
  ASSERT_GE(strips.size(), 2u);
  ASSERT_LE(strips.size(), std::size(kStripColours));
  p.Put("pic1.bmp", Striped(iw, ih, strips));
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  SelectLines(main, {0});
  ASSERT_TRUE(p.Print(kImages));
  // Jobs are sorted by job number, so job k is expected to hold strip k, drawn in colour k at the
  // strip's target.
  const auto jobs = WaitForJobs(strips.size());
  ASSERT_EQ(jobs.size(), strips.size());
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    EXPECT_EQ(PdfPageCount(jobs[k].path), 1) << k;
    const auto rendered = RenderPage(jobs[k].path);
    ASSERT_TRUE(rendered) << k;
    EXPECT_EQ(strips[k].target.y, 0);
    EXPECT_TRUE(PlacedAt(BoundsOf(*rendered, kStripColours[k]), strips[k].target)) << "strip " << k;
  }
}

TEST(Print, ManyToAPage_ImagesPlacedAsComputedOverTwoPages) {
  PrintSession p(TestName());
  const auto page = PrinterPage();
  ASSERT_GT(page.width, 0);
  // The screen, 5/8, 3/4 and 5/16 of it, each in its own colour.
  const struct {
    const char* name;
    int w, h;
    COLORREF colour;
  } images[] = {
      {"pic1.bmp", page.screen_width, page.screen_height, kRed},
      {"pic2.bmp", page.screen_width * 5 / 8, page.screen_height * 5 / 8, kBlue},
      {"pic3.bmp", page.screen_width * 3 / 4, page.screen_height * 3 / 4, kGreen},
      {"pic4.bmp", page.screen_width * 5 / 16, page.screen_height * 5 / 16, kOrange},
  };
  for (const auto& i : images) p.Put(i.name, Solid(i.w, i.h, i.colour));
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  p.SelectNames(main, {"pic1.bmp", "pic2.bmp", "pic3.bmp", "pic4.bmp"});
  ASSERT_EQ(SelectedLines(main).size(), 4u);
  // The layout takes the images in list order.
  std::vector<std::size_t> order;
  std::vector<output::PrintSize> sizes;
  for (const auto& line : ListLines(main))
    for (std::size_t i = 0; i < std::size(images); ++i)
      if (line == images[i].name) {
        order.push_back(i);
        sizes.push_back(output::NormalPrintSize(images[i].w, images[i].h, page, false));
      }
  ASSERT_EQ(order.size(), 4u);
  // The test needs exactly two pages; the images' sizes were chosen so the layout splits them over
  // two.
  const auto want = output::ManyToAPageLayout(sizes, page);
  ASSERT_EQ(want.pages.size(), 2u);
  ASSERT_TRUE(p.Print(kManyToAPage));
  const auto jobs = WaitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(PdfPageCount(jobs[k].path), 1);
    const auto rendered = RenderPage(jobs[k].path);
    ASSERT_TRUE(rendered);
    for (const auto& placed : want.pages[k]) {
      const auto& image = images[order[placed.index]];
      EXPECT_TRUE(PlacedAt(BoundsOf(*rendered, image.colour), placed.image)) << image.name << " on page " << k + 1;
    }
  }
}

TEST(Print, ManyToAPage_ImageOfNoPage_ReportedAndTheOthersPrintedOnTheRestoredLandscapePage) {
  PrintSession p(TestName());
  const auto devmode = LandscapeDevmode();
  ASSERT_FALSE(devmode.empty());
  const auto page = PrinterPage(reinterpret_cast<const DEVMODEA*>(devmode.data()));
  ASSERT_TRUE(page.landscape);
  // The setup file is written before Start, so the print uses the landscape DEVMODE stored in it.
  WriteFileBytes(p.Path(output::kPrinterSetupFileName), output::EncodePrinterSetup({kPrinter, devmode}));
  // At most 1024 rows, yet taller than the landscape page at normal size.
  const int tall_h = 1000;
  const int tall_w = 600;
  // Checks the precondition of the test: at normal size the image is taller than the landscape
  // page, so it fits on no page.
  ASSERT_GT(output::NormalPrintSize(tall_w, tall_h, page, false).height, page.height);
  p.Put("pic1.bmp", Solid(tall_w, tall_h, kBlue));
  p.Put("pic2.bmp", Solid(page.screen_width / 2, page.screen_height / 2, kRed));
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  p.SelectNames(main, {"pic1.bmp", "pic2.bmp"});
  ASSERT_TRUE(p.Print(kManyToAPage));
  auto error = p.WaitDialog("Error");
  ASSERT_TRUE(error);
  HWND memo = FindWindowExA(error->hwnd, nullptr, "Edit", nullptr);
  EXPECT_EQ(WindowText(memo),
            "pic1.bmp is larger than one page. You can print this image using Print/Image or Print/Thumbnails only.");
  ASSERT_TRUE(Answer(*error, "OK"));
  const auto jobs = WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  const auto rendered = RenderPage(jobs[0].path);
  ASSERT_TRUE(rendered);
  EXPECT_GT(rendered->Width(), rendered->Height());  // landscape, as the setup file said
  const auto size = output::NormalPrintSize(page.screen_width / 2, page.screen_height / 2, page, false);
  // The only image left goes to the page's top-left corner at its normal print size, and the blue
  // image is absent.
  EXPECT_TRUE(PlacedAt(BoundsOf(*rendered, kRed), {0, 0, size.width, size.height}));
  EXPECT_EQ(BoundsOf(*rendered, kBlue).width, 0);
}

TEST(Print, Thumbnails_CellsInTheirColumns) {
  PrintSession p(TestName());
  const auto page = PrinterPage();
  ASSERT_GT(page.width, 0);
  const struct {
    const char* name;
    int w, h;
    COLORREF colour;
  } images[] = {
      {"pic1.bmp", 400, 300, kRed},     // fills its cell
      {"pic2.bmp", 400, 200, kBlue},    // 160 x 80, 20 from the top of the cell
      {"pic3.bmp", 100, 300, kGreen},   // 40 x 120, 60 from the left
  };
  for (const auto& i : images) p.Put(i.name, Solid(i.w, i.h, i.colour));
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  p.SelectNames(main, {"pic1.bmp", "pic2.bmp", "pic3.bmp"});
  ASSERT_TRUE(p.Print(kThumbnails));
  const auto jobs = WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  const auto rendered = RenderPage(jobs[0].path);
  ASSERT_TRUE(rendered);
  // The expected sheet for three cells; all three must fit on one page.
  const auto sheet = output::ThumbnailSheetLayout(3, page, false);
  ASSERT_EQ(sheet.pages.size(), 1u);
  const auto lines = ListLines(main);
  for (const auto& placed : sheet.pages[0]) {
    // placed.cell indexes the list as shown, which gives the file name and so the size and colour
    // of the image.
    const std::string& name = lines[placed.cell];
    const auto it = std::find_if(std::begin(images), std::end(images), [&](const auto& i) { return name == i.name; });
    ASSERT_NE(it, std::end(images));
    const auto fit = output::FitThumbnail(it->w, it->h);
    // The cell's content scaled as the cell is.
    const double sx = static_cast<double>(sheet.cell.width) / output::kThumbnailCellWidth;
    const double sy = static_cast<double>(sheet.cell.height) / output::kThumbnailCellHeight;
    // The casts truncate, and PlacedAt's 9-pixel slack absorbs the rounding.
    const PrintRect want{placed.image.x + static_cast<int>(fit.offset.x * sx), placed.image.y + static_cast<int>(fit.offset.y * sy),
                         static_cast<int>(fit.size.width * sx), static_cast<int>(fit.size.height * sy)};
    EXPECT_TRUE(PlacedAt(BoundsOf(*rendered, it->colour), want)) << name;
  }
}

TEST(Print, CaptionAbove_TypedTextCentredAboveTheCentredImage) {
  PrintSession p(TestName());
  const auto page = PrinterPage();
  ASSERT_GT(page.width, 0);
  p.Put("pic1.bmp", Solid(page.screen_width / 2, page.screen_height / 2, kRed));
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  SelectLines(main, {0});
  ASSERT_TRUE(p.Print({"&File", "&Print", "Image(s) with &Caption", "&Above Image"}));
  auto input = p.WaitDialog("Caption Above Image");
  ASSERT_TRUE(input);
  EXPECT_EQ(input->text, "Enter Comment");
  HWND edit = FindWindowExA(input->hwnd, nullptr, "Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(WindowText(edit), "");
  // Twenty wide capitals give a line of text wide enough to measure its centre.
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("MMMMMMMMMMMMMMMMMMMM"));
  ASSERT_TRUE(Answer(*input, "OK"));
  const auto jobs = WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  const auto rendered = RenderPage(jobs[0].path);
  ASSERT_TRUE(rendered);
  const auto want = output::CaptionLayout(page.screen_width / 2, page.screen_height / 2, page, false, true, 0);
  ASSERT_TRUE(want);
  EXPECT_TRUE(PlacedAt(BoundsOf(*rendered, kRed), want->image));
  // The text: dark pixels in its line above the image, centred on the page.
  const PrintRect text = BoundsOf(*rendered, RGB(0, 0, 0));
  ASSERT_GT(text.width, 0);
  // kTolerance * 3 is the same 9 printer pixels of slack that PlacedAt uses.
  EXPECT_GE(text.y, want->text.y - kTolerance * 3);
  // The text must end no lower than 20 printer pixels above the image's top edge, allowing 9
  // pixels of slack.
  EXPECT_LE(text.Bottom(), want->image.y - 20 + kTolerance * 3);
  // The text's horizontal centre must be within 18 printer pixels of the page's centre.
  EXPECT_NEAR(text.x + text.width / 2, page.width / 2, kTolerance * 3 * 2);
}

TEST(Print, CommandsWithoutWhatTheyNeed_AskForAnImageOrDoNothing) {
  PrintSession p(TestName());
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  // An empty list: "&Image(s)" does nothing, the fitted layout asks.
  ASSERT_TRUE(p.s.Pick(kImages));
  // Nothing must appear within 2 s after "&Image(s)" on an empty list.
  EXPECT_FALSE(p.s.app.WaitMessageBox(2s));
  ASSERT_TRUE(p.s.Pick({"&File", "&Print", "Image(s) Stretch/Shrink to &Full Page"}));
  auto box = p.s.app.WaitMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->caption, "Error");
  EXPECT_EQ(box->text, "Please select an image.");
  Answer(*box, "OK");
  WaitFor([&] { return !IsWindow(box->hwnd); });
}

TEST(Print, CommandsWithoutSelection_AskForAnImage) {
  PrintSession p(TestName());
  p.Put("pic1.bmp", Solid(64, 48, kRed));
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(ListLines(main).size(), 1u);
  // Clears the list's selection, so one image is listed but none is selected.
  SendMessageA(GetDlgItem(main, kListId), LB_SETSEL, FALSE, -1);
  const std::initializer_list<std::string> commands[] = {
      kImages,
      {"&File", "&Print", "Image(s) with &Caption", "&Above Image"},
      {"&File", "&Print", "&Image(s) with Caption and Time-&Date Stamp", "&Below Image"},
      kManyToAPage,
      kThumbnails,
  };
  for (const auto& command : commands) {
    ASSERT_TRUE(p.s.Pick(command)) << "running " << p.s.app.Running() << ", exit code " << std::hex << p.s.app.ExitCode();
    auto box = p.s.app.WaitMessageBox();
    // The last item of the menu path names the command in the failure message.
    ASSERT_TRUE(box) << *(command.end() - 1);
    EXPECT_EQ(box->text, "Please select an image.") << *(command.end() - 1);
    Answer(*box, "OK");
    WaitFor([&] { return !IsWindow(box->hwnd); });
  }
}

TEST(Print, CaptionLayoutOfAnImageTallerThan1024_ErrorDialogThatClosesItself) {
  PrintSession p(TestName());
  p.Put("pic1.bmp", Solid(100, 1025, kRed));
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  SelectLines(main, {0});
  ASSERT_TRUE(p.Print({"&File", "&Print", "Image(s) with &Caption", "&Below Image"}));
  auto error = p.WaitDialog("Error");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->buttons, std::vector<std::string>{"OK"});
  // The box must stay above other windows.
  EXPECT_EQ(GetWindowLongA(error->hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
  // Unanswered, it goes by itself after 15 seconds; nothing is printed.
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(error->hwnd); }, 40s));
  EXPECT_TRUE(p.s.app.Running()) << "exit code " << std::hex << p.s.app.ExitCode();
  // No job may have been printed, and the program must still be running.
  EXPECT_TRUE(PrintedJobs().empty());
}

TEST(Print, PrinterSetupConfirmed_SavesThePrinterToTheFile) {
  PrintSession p(TestName());
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(p.s.Pick({"&Setup", "&Printer"}));
  auto dialog = p.s.app.WaitMessageBox(15s);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(Answer(*dialog, "OK"));
  const std::string file = p.Path(output::kPrinterSetupFileName);
  ASSERT_TRUE(WaitFor([&] { return FileExists(file); }, 10s));
  const auto setup = output::DecodePrinterSetup(ReadFileBytes(file));
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->printer_name, kPrinter);
  // The saved DEVMODE must reach at least through dmFields.
  ASSERT_GE(setup->devmode.size(), offsetof(DEVMODEA, dmFields) + sizeof(DWORD));
  // dmDeviceName is the first member of DEVMODEA, so the bytes are read as a string up to its
  // first NUL.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(setup->devmode.data())), kPrinter);  // dmDeviceName
}

TEST(Print, SetupFileUnreadableOrStale_PrintsOnTheDefaultPrinter) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 's', 'e', 't', 'u', 'p'}},
      {"a printer that is gone", output::EncodePrinterSetup({"Gone Printer", std::vector<std::uint8_t>(220, 7)})},
      {"our printer with a broken DEVMODE", output::EncodePrinterSetup({kPrinter, {1, 2, 3}})},
  };
  for (const auto& c : cases) {
    // The index of the case, from the pointer difference, gives each case its own session name.
    PrintSession p(TestName() + "_" + std::to_string(&c - cases));
    WriteFileBytes(p.Path(output::kPrinterSetupFileName), c.bytes);
    p.Put("pic1.bmp", Solid(64, 48, kRed));
    HWND main = p.Start();
    ASSERT_NE(main, nullptr) << c.what;
    SelectLines(main, {0});
    ASSERT_TRUE(p.Print(kImages)) << c.what;
    EXPECT_EQ(WaitForJobs(1).size(), 1u) << c.what;
    EXPECT_TRUE(p.s.app.Running()) << c.what;
    // Ends this case's program so the next case starts a new one.
    p.s.app.Kill();
  }
}

TEST(PrintFromViewer, ImagesOfTwoCellsSelectedLastFirst_OneJobEachInSelectionOrderFittedAtTheCorner) {
  PrintSession p(TestName());
  const auto page = PrinterPage();
  ASSERT_GT(page.width, 0);
  // The Normal print-size setting is written before Start, so the viewer prints each image at its
  // own size.
  settings::ChangeSettings(p.s.docs.DefaultWorkingFolder(), [](SettingsRecord& r) {
    r.PrintImageSize = settings::StoredValue(settings::PrintImageSize::Normal);
  });
  WriteFileBytes(p.Path("thumbview.dat"), std::vector<std::uint8_t>{'3', '\r', '\n'});  // Large cells
  // Shapes and colours of their own, so each page shows which image it holds.
  const struct {
    const char* name;
    int w, h;
    COLORREF colour;
  } images[] = {{"pic1.bmp", 300, 200, kRed}, {"pic2.bmp", 150, 240, kBlue}};
  for (const auto& i : images) p.Put(i.name, Solid(i.w, i.h, i.colour));
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(p.s.WaitStarted(), nullptr);
  const auto lines = ListLines(main);
  ASSERT_EQ(lines.size(), 2u);
  // Cells are numbered from 1, and cell n holds list line n - 1.
  const auto image_of_cell = [&](int cell) {
    return std::find_if(std::begin(images), std::end(images), [&](const auto& i) { return lines[cell - 1] == i.name; });
  };
  ASSERT_NE(image_of_cell(1), std::end(images));
  ASSERT_NE(image_of_cell(2), std::end(images));
  ASSERT_TRUE(ClickToolbarButton(main, p.s.app.Pid(), kThumbsCommand));
  HWND viewer = WaitThumbViewer(p.s.app.Pid(), 2);
  ASSERT_NE(viewer, nullptr);

  // Cell 2 is clicked first and cell 1 is added with Ctrl, so the selection order is the reverse
  // of cell order.
  ClickCell(viewer, 2);
  ClickCell(viewer, 1, {VK_CONTROL});
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 2, {1, 2}); }, 5s));
  ASSERT_TRUE(PickMenu(viewer, {"&File", "&Print", "&Image(s)"}));
  auto dialog = p.s.app.WaitMessageBox(15s);
  ASSERT_TRUE(dialog);
  // The print dialog must be owned by the viewer, not by the main window.
  EXPECT_EQ(GetWindow(dialog->hwnd, GW_OWNER), viewer);
  ASSERT_TRUE(Answer(*dialog, "OK"));

  // Cell 2 was selected first: its image is the first job. The viewer prints an image of
  // at most 1024 rows fitted at the page's corner, at its own size with this option.
  const auto jobs = WaitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  // The selection order, which the jobs are expected to follow.
  const int order[] = {2, 1};
  for (std::size_t k = 0; k < 2; ++k) {
    const auto& image = *image_of_cell(order[k]);
    const auto& other = *image_of_cell(order[1 - k]);
    EXPECT_EQ(PdfTitle(jobs[k].path), "Ocelot");
    EXPECT_EQ(PdfPageCount(jobs[k].path), 1);
    const auto rendered = RenderPage(jobs[k].path);
    ASSERT_TRUE(rendered) << k;
    // The resolution stored in the image file is one input of the fitted layout, with the printer
    // and screen resolutions.
    const auto dpi = imaging::ReadImageFile(p.Path(image.name)).Dpi();
    const PrintRect want = output::FittedLayout(image.w, image.h, 0, {dpi.x, dpi.y}, PrinterDpi(), ScreenDpi(), page);
    EXPECT_TRUE(PlacedAt(BoundsOf(*rendered, image.colour), want)) << image.name << " on page " << k + 1;
    // Each page must hold only its own image.
    EXPECT_EQ(BoundsOf(*rendered, other.colour).width, 0) << other.name << " on page " << k + 1;
  }
  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 10s));
}

TEST(PrintFromEditor, AnImageThreeScreensTall_OneJobPerStripEachAtTheTop) {
  PrintSession p(TestName());
  const auto page = PrinterPage();
  ASSERT_GT(page.width, 0);
  const int iw = page.screen_width / 2;
  const int ih = page.screen_height * 3;
  const auto strips = output::ImagePagesLayout(iw, ih, page, false);
  ASSERT_GE(strips.size(), 2u);
  ASSERT_LE(strips.size(), std::size(kStripColours));
  p.Put("pic1.bmp", Striped(iw, ih, strips));
  HWND main = p.Start();
  ASSERT_NE(main, nullptr);
  // Waits for the list to hold the one image before selecting it.
  ASSERT_TRUE(WaitFor([&] { return ListLines(main).size() == 1; }));
  SelectLines(main, {0});
  ASSERT_TRUE(ClickToolbarButton(main, p.s.app.Pid(), IDM_IMAGEEDITOR));
  HWND editor = WaitEditor(p.s.app.Pid());
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(PickMenu(editor, {"&File", "&Print"}));
  auto dialog = p.s.app.WaitMessageBox(15s);
  ASSERT_TRUE(dialog);
  // The print dialog must be owned by the editor.
  EXPECT_EQ(GetWindow(dialog->hwnd, GW_OWNER), editor);
  ASSERT_TRUE(Answer(*dialog, "OK"));
  const auto jobs = WaitForJobs(strips.size());
  ASSERT_EQ(jobs.size(), strips.size());
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    EXPECT_EQ(PdfTitle(jobs[k].path), "Ocelot");
    const auto rendered = RenderPage(jobs[k].path);
    ASSERT_TRUE(rendered) << k;
    EXPECT_TRUE(PlacedAt(BoundsOf(*rendered, kStripColours[k]), strips[k].target)) << "strip " << k;
  }
  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitClosed(editor));
}
