// Export to PDF, end to end: the menu commands of ocelot, the list file, and the PDF that
// inkwell.exe writes, rendered with pdftoppm (a Linux program, started through Wine) and
// looked at page by page; inkwell run on its own for the lists ocelot never writes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "common/file_io.h"
#include "common/text.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "imaging/codec.h"
#include "output/pdf_export_request.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;
using imaging::Image;
using imaging::PixelFormat;
using settings::SettingsRecord;

namespace {

// The five session images the tests make: their names, sizes and colours.
struct Picture {
  const char* name;
  int w, h;
  imaging::Rgb colour;
};
constexpr Picture kPictures[] = {
    {"pic1.bmp", 1024, 768, {200, 30, 30}},  {"pic2.bmp", 200, 150, {90, 90, 90}},
    {"pic3.bmp", 300, 600, {30, 160, 40}},   {"pic4.bmp", 512, 256, {40, 60, 200}},
    {"pic5.bmp", 64, 64, {220, 200, 20}},
};
const Picture& PictureNamed(const std::string& name) {
  for (const auto& p : kPictures)
    if (name == p.name) return p;
  return kPictures[0];
}

// A registry value (named, or the key's default) set or removed for a scope and put back
// afterwards; keys the scope made are removed again.
class RegistryScope {
 public:
  RegistryScope(HKEY root, const std::string& key, const char* name, const std::optional<std::string>& value)
      : root_(root), key_(key), name_(name ? name : "") {
    HKEY k = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &k) == ERROR_SUCCESS) {
      key_existed_ = true;
      char old[2048] = {};
      DWORD size = sizeof old - 1;
      had_ = RegQueryValueExA(k, Name(), nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS;
      old_ = old;
      RegCloseKey(k);
    }
    if (!key_existed_) {
      std::string probe = key;
      for (;;) {
        const auto slash = probe.find_last_of('\\');
        if (slash == std::string::npos) break;
        HKEY p = nullptr;
        if (RegOpenKeyExA(root, probe.substr(0, slash).c_str(), 0, KEY_READ, &p) == ERROR_SUCCESS) {
          RegCloseKey(p);
          break;
        }
        probe = probe.substr(0, slash);
      }
      made_ = probe;
    }
    if (value) {
      ok_ = RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) == ERROR_SUCCESS &&
            RegSetValueExA(k, Name(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value->c_str()),
                           static_cast<DWORD>(value->size() + 1)) == ERROR_SUCCESS;
      if (k) RegCloseKey(k);
    } else {
      ok_ = true;
      if (had_ && RegOpenKeyExA(root, key.c_str(), 0, KEY_ALL_ACCESS, &k) == ERROR_SUCCESS) {
        ok_ = RegDeleteValueA(k, Name()) == ERROR_SUCCESS;
        RegCloseKey(k);
      }
    }
  }
  ~RegistryScope() {
    if (!key_existed_) {
      RegDeleteTreeA(root_, made_.c_str());
      RegDeleteKeyA(root_, made_.c_str());
      return;
    }
    HKEY k = nullptr;
    if (RegOpenKeyExA(root_, key_.c_str(), 0, KEY_ALL_ACCESS, &k) != ERROR_SUCCESS) return;
    if (had_)
      RegSetValueExA(k, Name(), 0, REG_SZ, reinterpret_cast<const BYTE*>(old_.c_str()),
                     static_cast<DWORD>(old_.size() + 1));
    else
      RegDeleteValueA(k, Name());
    RegCloseKey(k);
  }
  RegistryScope(const RegistryScope&) = delete;
  RegistryScope& operator=(const RegistryScope&) = delete;
  bool Ok() const { return ok_; }

 private:
  const char* Name() const { return name_.empty() ? nullptr : name_.c_str(); }
  HKEY root_;
  std::string key_;
  std::string name_;
  std::string made_;
  bool key_existed_ = false;
  bool had_ = false;
  std::string old_;
  bool ok_ = false;
};

// ".pdf" files open with url_recorder.exe, which notes its command line in a file, for the
// test's length (the user's classes and the machine's, which Wine's shell reads).
class PdfOpenRecorder {
 public:
  explicit PdfOpenRecorder(const std::string& record)
      : record_(record),
        env_("OCELOT_URL_RECORD", record),
        user_ext_(HKEY_CURRENT_USER, "Software\\Classes\\.pdf", nullptr, std::string("OcelotTestPdf")),
        machine_ext_(HKEY_LOCAL_MACHINE, "Software\\Classes\\.pdf", nullptr, std::string("OcelotTestPdf")),
        user_cmd_(HKEY_CURRENT_USER, "Software\\Classes\\OcelotTestPdf\\shell\\open\\command", nullptr, Command()),
        machine_cmd_(HKEY_LOCAL_MACHINE, "Software\\Classes\\OcelotTestPdf\\shell\\open\\command", nullptr,
                     Command()) {
    DeleteFileA(record.c_str());
  }
  ~PdfOpenRecorder() { DeleteFileA(record_.c_str()); }
  bool Ok() const { return user_ext_.Ok() && machine_ext_.Ok() && user_cmd_.Ok() && machine_cmd_.Ok(); }
  // The command lines the shell started the recorder with, one per line.
  std::vector<std::string> Opened() const {
    return FileExists(record_) ? SplitLines(TextOf(record_)) : std::vector<std::string>{};
  }

 private:
  static std::string Command() { return "\"" + ProgramFolder() + "\\url_recorder.exe\" \"%1\""; }
  std::string record_;
  EnvironmentVariable env_;
  RegistryScope user_ext_, machine_ext_, user_cmd_, machine_cmd_;
};

// Without a default printer inkwell's page is Letter.
class NoDefaultPrinter {
 public:
  NoDefaultPrinter()
      : device_(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", "Device",
                std::nullopt) {}
  bool Ok() const {
    char name[512] = {};
    DWORD size = sizeof name;
    return device_.Ok() && !GetDefaultPrinterA(name, &size);
  }

 private:
  RegistryScope device_;
};

// The default printer's paper in inches, as inkwell takes it; Letter without a printer.
std::pair<double, double> DefaultPaperInches() {
  char name[512] = {};
  DWORD size = sizeof name;
  if (GetDefaultPrinterA(name, &size)) {
    if (HDC dc = CreateDCA("WINSPOOL", name, nullptr, nullptr)) {
      const double w = static_cast<double>(GetDeviceCaps(dc, PHYSICALWIDTH)) / GetDeviceCaps(dc, LOGPIXELSX);
      const double h = static_cast<double>(GetDeviceCaps(dc, PHYSICALHEIGHT)) / GetDeviceCaps(dc, LOGPIXELSY);
      DeleteDC(dc);
      if (w > 0 && h > 0) return {w, h};
    }
  }
  return {8.5, 11.0};
}

// The Linux path of a file of the prefix.
std::string UnixPath(const std::string& path) {
  using ToUnix = char*(CDECL*)(LPCWSTR);
  // Wine's own export (cdecl), looked up at run time.
  const auto to_unix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!to_unix) return {};
  wchar_t wide[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
  char* unix_path = to_unix(wide);
  if (!unix_path) return {};
  std::string out = unix_path;
  HeapFree(GetProcessHeap(), 0, unix_path);
  return out;
}

// Runs a program and waits for its end; its exit code, or nothing when it did not start
// or end in time.
std::optional<DWORD> RunProgram(const std::string& application, const std::string& command_line,
                                Duration timeout = 60s) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd = command_line;
  if (!CreateProcessA(application.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return std::nullopt;
  const bool ended = WaitForSingleObject(pi.hProcess, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(pi.hProcess, &code);
  if (!ended) TerminateProcess(pi.hProcess, 99);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (!ended) return std::nullopt;
  return code;
}

// Runs a shell script of the Linux side. Wine starts it without a process handle to wait
// on or an exit code, so the script renames its result into place as its last step and
// the result is waited for. Nothing when it does not appear in time.
std::optional<std::string> LinuxResult(const std::string& script, const std::string& result) {
  DeleteFileA(result.c_str());
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd = "sh -c \"" + script + "\"";
  if (!CreateProcessA("Z:\\bin\\sh", cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    ADD_FAILURE() << "sh did not start: " << GetLastError();
    return std::nullopt;
  }
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (!WaitFor([&] { return FileExists(result); }, 30s)) {
    ADD_FAILURE() << "no " << result << " from: " << script;
    return std::nullopt;
  }
  return result;
}

// The number of pages poppler's pdfinfo finds (0, and a failure noted, when it reads no PDF).
int PageCount(const std::string& pdf) {
  const std::string info = pdf + "-info.txt";
  const std::string u = UnixPath(info);
  const auto got = LinuxResult("/usr/bin/pdfinfo '" + UnixPath(pdf) + "' > '" + u + ".part' 2>&1; mv '" + u +
                                   ".part' '" + u + "'",
                               info);
  if (!got) return 0;
  const std::string text = TextOf(info);
  DeleteFileA(info.c_str());
  const auto at = text.find("Pages:");
  if (at == std::string::npos) ADD_FAILURE() << "pdfinfo says: " << text;
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 6);
}

// The page of the PDF as pdftoppm renders it at dpi dots per inch.
std::optional<Image> RenderPage(const std::string& pdf, int page, int dpi) {
  const std::string png = pdf + "-page" + std::to_string(page);
  const std::string u = UnixPath(png);
  const std::string n = std::to_string(page);
  const auto got = LinuxResult("/usr/bin/pdftoppm -q -f " + n + " -l " + n + " -r " + std::to_string(dpi) +
                                   " -png -singlefile '" + UnixPath(pdf) + "' '" + u + "-part' && mv '" + u +
                                   "-part.png' '" + u + ".png'",
                               png + ".png");
  if (!got) return std::nullopt;
  Image img = imaging::ReadImageFile(*got);
  DeleteFileA(got->c_str());
  return img;
}

bool Near(imaging::Rgb a, imaging::Rgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The page shows the picture from its top-left corner at width x height inches (the
// rendered edges within a dot), white elsewhere, on a page of page_w x page_h inches.
::testing::AssertionResult ShowsPicture(const Image& page, int dpi, const Picture& picture, double width,
                                        double height, std::pair<double, double> paper) {
  const int pw = static_cast<int>(std::lround(paper.first * dpi)), ph = static_cast<int>(std::lround(paper.second * dpi));
  if (std::abs(page.Width() - pw) > 1 || std::abs(page.Height() - ph) > 1)
    return ::testing::AssertionFailure() << "page " << page.Width() << " x " << page.Height() << " dots, not " << pw
                                         << " x " << ph;
  // The bounding box of what is not white.
  int right = -1, bottom = -1, left = page.Width(), top = page.Height();
  for (int y = 0; y < page.Height(); ++y)
    for (int x = 0; x < page.Width(); ++x) {
      const auto c = page.PixelColour(x, y);
      if (c.r > 245 && c.g > 245 && c.b > 245) continue;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  const double want_w = width * dpi, want_h = height * dpi;
  if (left != 0 || top != 0 || std::abs(right + 1 - want_w) > 1.01 || std::abs(bottom + 1 - want_h) > 1.01)
    return ::testing::AssertionFailure() << picture.name << " drawn at (" << left << "," << top << ")-(" << right + 1
                                         << "," << bottom + 1 << ") dots, not (0,0)-(" << want_w << "," << want_h
                                         << ")";
  const auto middle = page.PixelColour(static_cast<int>(want_w / 2), static_cast<int>(want_h / 2));
  if (!Near(middle, picture.colour))
    return ::testing::AssertionFailure() << picture.name << " shows colour " << int(middle.r) << "," << int(middle.g)
                                         << "," << int(middle.b);
  return ::testing::AssertionSuccess();
}

// The size the picture is drawn at on the page for this screen, in inches.
std::pair<double, double> DrawnInches(const Picture& p, std::pair<double, double> paper) {
  const double sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (p.h < p.w) {
    const double w = paper.first * (p.w / sw);
    return {w, w * p.h / p.w};
  }
  const double h = paper.second * (p.h / sh);
  return {h * p.w / p.h, h};
}

bool PdfComplete(const std::string& path) {
  if (!FileExists(path)) return false;
  const std::string t = TextOf(path);
  return t.rfind("%PDF-", 0) == 0 && t.find("%%EOF") != std::string::npos;
}

// A session of the five pictures in the working folder, a folder "out" to export into
// (the current save folder) and the settings the test asks for.
class PdfSession {
 public:
  explicit PdfSession(const std::string& name, bool open_after_save) : s(name) {
    EXPECT_TRUE(CreateFolders(Work()));
    EXPECT_TRUE(CreateFolders(Out()));
    SettingsRecord r = SettingsRecord::Defaults();
    r.SetDefaultSaveFolder(Out());
    r.OpenPdfAfterSave = open_after_save ? 1 : 0;
    r.TurnOffSound = 1;
    settings::WriteSettings(Work(), r);
    for (const auto& p : kPictures) imaging::WriteImageFile(Work(p.name), Solid(p.w, p.h, p.colour));
  }
  std::string Work() const { return s.docs.DefaultWorkingFolder(); }
  std::string Work(const std::string& file) const { return Work() + "\\" + file; }
  std::string Out() const { return s.docs.Path() + "\\out"; }
  std::string Out(const std::string& file) const { return Out() + "\\" + file; }
  std::string Inkwell() const { return ProgramFolder() + "\\inkwell.exe"; }

  HWND Start() {
    if (!s.Start()) return nullptr;
    main = s.WaitStarted();
    if (!main || !WaitFor([&] { return IsVisible(main) && ListLines(main).size() == 5; })) return nullptr;
    return main;
  }
  // The session images on lines 0, 2 and 3, selected.
  std::vector<std::string> SelectZeroTwoThree() const {
    const auto lines = ListLines(main);
    SelectLines(main, {0, 2, 3});
    return {lines[0], lines[2], lines[3]};
  }
  std::optional<MessageBoxInfo> WaitBox(Duration t = 10s) const { return WaitMessageBoxOnly(s.app, t); }

  OcelotSession s;
  HWND main = nullptr;
};

}  // namespace

TEST(PdfExport, ImagesZeroTwoAndThreeOfFive_ThreeListLinesAndThreePagesAtTheirSizes) {
  const NoDefaultPrinter letter;
  ASSERT_TRUE(letter.Ok()) << "the default printer could not be put aside";
  PdfSession w(TestName(), false);
  const std::string list_path = w.Work(output::kPdfListFileName);
  WriteFileBytes(list_path, BytesOf("from an earlier export\r\n"));
  ASSERT_NE(w.Start(), nullptr);
  const auto names = w.SelectZeroTwoThree();

  // Cancelling the dialog leaves the earlier list as it was.
  ASSERT_TRUE(w.s.Pick({"&File", "Export To PD&F"}));
  HWND dialog = WaitFileDialog(w.s.app);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(WindowText(dialog), "Export To PDF");
  CancelFileDialog(dialog);
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_EQ(TextOf(list_path), "from an earlier export\r\n");

  // A name typed without its extension, in a folder with a blank in its name.
  ASSERT_TRUE(CreateFolders(w.Out("my pdfs")));
  ASSERT_TRUE(w.s.Pick({"&File", "Export To PD&F"}));
  dialog = WaitFileDialog(w.s.app);
  ASSERT_NE(dialog, nullptr);
  SaveFileDialogAs(dialog, w.Out("my pdfs\\three pages"));
  const std::string pdf = w.Out("my pdfs\\three pages.pdf");
  ASSERT_TRUE(WaitFor([&] { return PdfComplete(pdf); }, 30s)) << "no PDF was written";

  // The list: ANSI, CR LF, the "pdf" bitmaps of positions 0, 2 and 3 in list order.
  EXPECT_EQ(TextOf(list_path),
            w.Work("pdf0.bmp") + "\r\n" + w.Work("pdf2.bmp") + "\r\n" + w.Work("pdf3.bmp") + "\r\n");
  for (const char* bmp : {"pdf0.bmp", "pdf2.bmp", "pdf3.bmp"}) {
    SCOPED_TRACE(bmp);
    const Image written = imaging::ReadImageFile(w.Work(bmp));
    const Picture& p = PictureNamed(names[bmp[3] == '0' ? 0 : bmp[3] == '2' ? 1 : 2]);
    EXPECT_EQ(written.Width(), p.w);
    EXPECT_EQ(written.Height(), p.h);
  }
  EXPECT_FALSE(FileExists(w.Work("pdf1.bmp")));
  // The view shows the last exported image.
  EXPECT_NE(StatusText(w.main).find(names[2]), std::string::npos) << StatusText(w.main);

  // Three pages, each the picture from the top-left corner at its share of the page.
  const std::pair<double, double> letter_page{8.5, 11.0};
  ASSERT_EQ(PageCount(pdf), 3);
  constexpr int kDpi = 40;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    const Picture& p = PictureNamed(names[i]);
    const auto page = RenderPage(pdf, i + 1, kDpi);
    ASSERT_TRUE(page.has_value());
    const auto [dw, dh] = DrawnInches(p, letter_page);
    EXPECT_TRUE(ShowsPicture(*page, kDpi, p, dw, dh, letter_page));
    if (p.w == 1024 && p.h == 768 && GetSystemMetrics(SM_CXSCREEN) == 1024 && GetSystemMetrics(SM_CYSCREEN) == 768) {
      EXPECT_DOUBLE_EQ(dw, 8.5);
      EXPECT_DOUBLE_EQ(dh, 6.375);
    }
  }
}

TEST(PdfExport, FromTheListMenuWithAMissingFile_PageLeftOutTheRestOpened) {
  const PdfOpenRecorder recorder("C:\\ocelot-e2e\\" + TestName() + "-opened.txt");
  ASSERT_TRUE(recorder.Ok());
  PdfSession w(TestName(), true);
  ASSERT_NE(w.Start(), nullptr);
  const auto names = w.SelectZeroTwoThree();
  // The middle one's file goes away after the start.
  ASSERT_TRUE(DeleteFileA(w.Work(names[1]).c_str()));
  const std::string pdf = w.Out("two.pdf");
  WriteFileBytes(pdf, BytesOf("an older file"));

  ASSERT_TRUE(w.s.PickListMenu({"E&xport to PDF"}));
  HWND dialog = WaitFileDialog(w.s.app);
  ASSERT_NE(dialog, nullptr);
  SaveFileDialogAs(dialog, pdf);
  // Replacing the older file is asked first.
  auto replace = w.WaitBox();
  ASSERT_TRUE(replace.has_value());
  ASSERT_TRUE(PressButton(*replace, "Yes"));
  ASSERT_TRUE(WaitClosed(replace->hwnd));
  auto left_out = w.WaitBox(30s);
  ASSERT_TRUE(left_out.has_value());
  EXPECT_EQ(left_out->caption, "Export To PDF");
  EXPECT_EQ(left_out->text, "These images could not be read and were left out of the PDF:\r" + names[1]);
  ASSERT_TRUE(PressButton(*left_out, "OK"));

  ASSERT_TRUE(WaitFor([&] { return PdfComplete(pdf); }, 30s));
  EXPECT_EQ(TextOf(w.Work(output::kPdfListFileName)), w.Work("pdf0.bmp") + "\r\n" + w.Work("pdf3.bmp") + "\r\n");
  EXPECT_EQ(PageCount(pdf), 2);
  const auto paper = DefaultPaperInches();
  const auto page = RenderPage(pdf, 2, 30);
  ASSERT_TRUE(page.has_value());
  const Picture& last = PictureNamed(names[2]);
  const auto [dw, dh] = DrawnInches(last, paper);
  EXPECT_TRUE(ShowsPicture(*page, 30, last, dw, dh, paper));
  // The shell opened the finished PDF once.
  ASSERT_TRUE(WaitFor([&] { return recorder.Opened().size() == 1; }, 15s));
  EXPECT_NE(ToLower(recorder.Opened()[0]).find("two.pdf"), std::string::npos) << recorder.Opened()[0];
}

TEST(PdfExport, InkwellOnItsOwn_SkipsBadLinesOpensOnlyOnYAndKeepsAnOldFile) {
  const PdfOpenRecorder recorder("C:\\ocelot-e2e\\" + TestName() + "-opened.txt");
  ASSERT_TRUE(recorder.Ok());
  PdfSession w(TestName(), false);  // the documents folder and pictures; ocelot is not started
  const std::string list_path = w.Work(output::kPdfListFileName);
  const std::string a = w.Work("pic1.bmp"), b = w.Work("pic3.bmp");
  WriteFileBytes(w.Work("broken.bmp"), BytesOf("BM and nothing more"));
  // A missing bitmap, a broken one, a blank line, an overlong line, a file outside the
  // working folder and no line end after the last line.
  WriteFileBytes(list_path, BytesOf(a + "\r\n" + w.Work("pdf9.bmp") + "\r\n" + w.Work("broken.bmp") + "\r\n\r\n" +
                                  std::string(400, 'x') + "\r\n" + w.Out("elsewhere.bmp") + "\r\n" + b));
  imaging::WriteImageFile(w.Out("elsewhere.bmp"), Solid(50, 50, {0, 0, 0}));
  const std::string pdf = w.Out("own.pdf");

  struct Run {
    const char* second;
    bool opens;
  };
  for (const Run run : {Run{"yes", false}, Run{"Y", true}}) {
    SCOPED_TRACE(run.second);
    DeleteFileA(pdf.c_str());
    const auto code = RunProgram(w.Inkwell(), "\"" + w.Inkwell() + "\" \"" + pdf + "\" " + run.second);
    ASSERT_EQ(code, std::optional<DWORD>(0));
    ASSERT_TRUE(PdfComplete(pdf));
    ASSERT_EQ(PageCount(pdf), 2);
    // The page is the default printer's paper (Letter where there is none).
    const auto paper = DefaultPaperInches();
    const auto page = RenderPage(pdf, 1, 30);
    ASSERT_TRUE(page.has_value());
    const Picture& p = PictureNamed("pic1.bmp");
    const auto [dw, dh] = DrawnInches(p, paper);
    EXPECT_TRUE(ShowsPicture(*page, 30, p, dw, dh, paper));
    if (run.opens) {
      ASSERT_TRUE(WaitFor([&] { return !recorder.Opened().empty(); }, 15s));
    }
  }
  // "yes" opened nothing, "Y" once.
  ASSERT_EQ(recorder.Opened().size(), 1u);
  EXPECT_NE(ToLower(recorder.Opened()[0]).find("own.pdf"), std::string::npos);

  // No page at all: the older file of that name stays, and no temporary file is left.
  WriteFileBytes(pdf, BytesOf("an older file"));
  WriteFileBytes(list_path, BytesOf(w.Work("pdf9.bmp") + "\r\n" + w.Work("broken.bmp") + "\r\n"));
  EXPECT_EQ(RunProgram(w.Inkwell(), "\"" + w.Inkwell() + "\" \"" + pdf + "\" y"), std::optional<DWORD>(1));
  EXPECT_EQ(TextOf(pdf), "an older file");
  WIN32_FIND_DATAA fd{};
  HANDLE h = FindFirstFileA(w.Out("*.tmp").c_str(), &fd);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "left behind: " << fd.cFileName;
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
  EXPECT_EQ(recorder.Opened().size(), 1u);
}
