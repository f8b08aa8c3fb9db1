// The two-press captures end to end: "Mouse Selected Region" (the window under the mouse,
// marked until the second press) and "Zoom Capture" (the magnifier and its picture).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "common/file_io.h"
#include "driver/dialog_controls.h"
#include "driver/main_window.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "imaging/codec.h"
#include "settings/settings_file.h"
#include "standins/known_pattern.h"

using namespace ocelot;
using namespace ocelot::e2e;
using imaging::Image;
using settings::SettingsRecord;

namespace {
// Written into the settings' CaptureMode before start; kZoomCapture is also the combo box index
// picked in the information test and read back from the saved settings there.
constexpr int kMouseSelectedRegion = 7;
constexpr int kZoomCapture = 11;

// Starts known_screen.exe with the given arguments and waits up to 10s for a window of class
// "OcelotKnownScreen" and up to 10s for it to be visible; started ends false if any of the three
// steps fails. The tests compare its pixels with KnownPatternColour at the same screen
// coordinates.
struct KnownScreen {
  explicit KnownScreen(const std::string& args) {
    started = process.Start(ProgramFolder() + "\\known_screen.exe", args);
    if (started) window = process.WaitWindow("OcelotKnownScreen", nullptr, 10s);
    started = started && WaitFor([&] { return IsVisible(window); }, 10s);
  }
  // The client area in screen coordinates.
  RECT Client() const {
    RECT r{};
    GetClientRect(window, &r);
    // GetClientRect gives a rectangle at 0,0; mapping its two corners to the desktop turns them
    // into screen coordinates, with right and bottom still one past the last pixel.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  OcelotProcess process;
  bool started = false;
  HWND window = nullptr;
};

// One screen pixel through a desktop DC that is released before returning.
COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return c;
}

// The inverted colour is each channel's complement, e.g. (10, 200, 255) becomes (245, 55, 0).
COLORREF PatternAt(int x, int y, bool inverted = false) {
  const auto k = KnownPatternColour(x, y);
  return inverted ? RGB(255 - k.r, 255 - k.g, 255 - k.b) : RGB(k.r, k.g, k.b);
}

struct ZoomSession {
  // Settings are written before Start so the program reads them at launch; start_minimized is
  // false only in the information test, which works with the main window's combo box.
  ZoomSession(const std::string& name, int capture_mode, bool start_minimized = true) : s(name) {
    EXPECT_TRUE(CreateFolders(folder()));
    SettingsRecord r = SettingsRecord::Defaults();
    r.StartMinimized = start_minimized ? 1 : 0;
    r.OutputMode = 2;  // "Capture Only"
    r.TurnOffSound = 1;
    r.CaptureMode = capture_mode;
    settings::WriteSettings(folder(), r);
  }
  std::string folder() const { return s.docs.DefaultWorkingFolder(); }
  std::string Path(const std::string& f) const { return folder() + "\\" + f; }
  // Retries until the file exists and decodes with a nonzero width; a read that throws, such as on
  // a file still being written, counts as not ready.
  bool WaitImage(const std::string& path, Duration timeout = 15s) const {
    return WaitFor(
        [&] {
          try {
            return FileExists(path) && imaging::ReadImageFile(path).Width() > 0;
          } catch (const std::exception&) {
            return false;
          }
        },
        timeout);
  }
  OcelotSession s;
};

// Pixels of the image that differ from the known pattern at the screen position `at(x, y)`.
template <typename F>
int Mismatches(const Image& img, F&& at) {
  // Every pixel is compared; only the first five misses are printed, all are counted.
  int bad = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const POINT p = at(x, y);
      const auto want = KnownPatternColour(p.x, p.y);
      const auto got = img.PixelColour(x, y);
      if (got.r != want.r || got.g != want.g || got.b != want.b) {
        if (bad < 5) std::printf("(%d,%d) shows screen (%ld,%ld) wrong\n", x, y, p.x, p.y);
        ++bad;
      }
    }
  return bad;
}

// length / factor rounded to the nearest integer, ties to the even quotient: 300/8 = 37.5 gives
// 38, 292/8 = 36.5 gives 36, 301/8 (remainder 5) gives 38.
int RoundHalfEven(int length, int factor) {
  const int q = length / factor, r = length % factor;
  return (2 * r > factor || (2 * r == factor && (q & 1))) ? q + 1 : q;
}
}  // namespace

TEST(Zoom, MouseSelectedRegionMarksTheWindowUnderTheMouseAndCapturesItsClientArea) {
  KnownScreen stand_in("--window 120 140 360 260");
  ASSERT_TRUE(stand_in.started);
  ZoomSession z(TestName(), kMouseSelectedRegion);
  ASSERT_TRUE(z.s.Start());
  ASSERT_NE(z.s.WaitStarted(), nullptr);
  const RECT client = stand_in.Client();
  ASSERT_TRUE(WaitFor([&] { return ScreenPixel(client.left + 40, client.top + 40) == PatternAt(client.left + 40, client.top + 40); }));
  MoveMouse(POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2});

  // First press: the client area gets the inverted 2-pixel frame, 2 pixels inside.
  PressKey(VK_SNAPSHOT);
  // The frame starts 2 pixels in and is 2 pixels wide: offset 2 is inverted on the top edge and,
  // as right - 3, on the right edge, while offset 6 and the interior keep the pattern.
  ASSERT_TRUE(WaitFor([&] { return ScreenPixel(client.left + 2, client.top + 2) == PatternAt(client.left + 2, client.top + 2, true); }, 10s));
  EXPECT_EQ(ScreenPixel(client.left + 60, client.top + 2), PatternAt(client.left + 60, client.top + 2, true));
  EXPECT_EQ(ScreenPixel(client.right - 3, client.top + 60), PatternAt(client.right - 3, client.top + 60, true));
  EXPECT_EQ(ScreenPixel(client.left + 60, client.top + 6), PatternAt(client.left + 60, client.top + 6));
  EXPECT_EQ(ScreenPixel(client.left + 60, client.top + 60), PatternAt(client.left + 60, client.top + 60));
  // The first press only marks; no picture is written yet.
  EXPECT_FALSE(FileExists(z.Path("pic1.bmp")));

  // Second press: the mark is gone and the client area is captured pixel for pixel.
  PressKey(VK_SNAPSHOT);
  ASSERT_TRUE(z.WaitImage(z.Path("pic1.bmp")));
  const Image img = imaging::ReadImageFile(z.Path("pic1.bmp"));
  EXPECT_EQ(img.Width(), client.right - client.left);
  EXPECT_EQ(img.Height(), client.bottom - client.top);
  // Image pixel (x, y) must match the screen pixel at the client's origin plus (x, y).
  EXPECT_EQ(Mismatches(img, [&](int x, int y) { return POINT{client.left + x, client.top + y}; }), 0);
  // After the second press, the frame pixel shows the plain pattern again.
  EXPECT_EQ(ScreenPixel(client.left + 2, client.top + 2), PatternAt(client.left + 2, client.top + 2));
}

TEST(Zoom, MagnifierOpensAtTheStoredFactorAndCapturesTheMagnifiedArea) {
  KnownScreen stand_in("");
  ASSERT_TRUE(stand_in.started);
  ZoomSession z(TestName(), kZoomCapture);
  // The stored factor, read at start, which the magnifier must open at.
  WriteFileBytes(z.Path("zoommode.dat"), std::vector<std::uint8_t>{'8', '\r', '\n'});
  ASSERT_TRUE(z.s.Start());
  ASSERT_NE(z.s.WaitStarted(), nullptr);
  ASSERT_TRUE(WaitFor([] { return ScreenPixel(300, 300) == PatternAt(300, 300); }));

  // First press: the magnifier, always on top, without caption buttons, at "8X", Alt+F4 taken.
  PressKey(VK_SNAPSHOT);
  HWND zoom = z.s.app.WaitWindow("TfrmZoom", nullptr, 10s);
  ASSERT_NE(zoom, nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsVisible(zoom); }));
  RECT frame{};
  GetWindowRect(zoom, &frame);
  EXPECT_EQ(frame.right - frame.left, 302);
  EXPECT_EQ(frame.bottom - frame.top, 238);
  EXPECT_TRUE(GetWindowLongA(zoom, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongA(zoom, GWL_STYLE) & WS_SYSMENU);
  for (const char* factor : {"2X", "4X", "8X"}) {
    HWND button = ChildWithText(zoom, factor);
    ASSERT_NE(button, nullptr) << factor;
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED, std::string(factor) == "8X") << factor;
  }
  EXPECT_EQ(WindowText(zoom), "Hook installed");
  // Registering Alt+F4 fails while the magnifier has it registered.
  EXPECT_FALSE(RegisterHotKey(nullptr, 1, MOD_ALT, VK_F4));

  // The caption follows the mouse; the picture is the area at the mouse, 8 times larger.
  MoveMouse(POINT{300, 300});
  std::string caption;
  // Once the mouse moves, the caption becomes "x,y"; atoi reads the digits before and after the
  // comma.
  ASSERT_TRUE(WaitFor([&] { caption = WindowText(zoom); return caption.find(',') != std::string::npos; }, 10s)) << caption;
  const int mx = std::atoi(caption.c_str()), my = std::atoi(caption.c_str() + caption.find(',') + 1);
  EXPECT_NEAR(mx, 300, 1);
  EXPECT_NEAR(my, 300, 1);
  RECT zoom_client{};
  GetClientRect(zoom, &zoom_client);

  PressKey(VK_SNAPSHOT);
  ASSERT_TRUE(z.WaitImage(z.Path("pic1.bmp")));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(zoom); }));
  const Image img = imaging::ReadImageFile(z.Path("pic1.bmp"));
  // The image control: the client's width, below the factor panel.
  EXPECT_EQ(img.Width(), zoom_client.right);
  EXPECT_GT(img.Height(), zoom_client.bottom / 2);
  EXPECT_LT(img.Height(), zoom_client.bottom);
  // The screen area shown: each image side divided by 8, rounded half-even, e.g. a width of 294
  // gives 37. Image pixel x then maps to mx + x * sw / width with integer division, so for width
  // 296 and sw 37, x = 8 maps to mx + 1.
  const int sw = RoundHalfEven(img.Width(), 8), sh = RoundHalfEven(img.Height(), 8);
  EXPECT_EQ(Mismatches(img, [&](int x, int y) { return POINT{mx + x * sw / img.Width(), my + y * sh / img.Height()}; }), 0);

  // Closed: the factor kept, Alt+F4 free again.
  EXPECT_EQ(TextOf(z.Path("zoommode.dat")), "8\r\n");
  // Registration succeeds now; it is released at once so the key stays free.
  EXPECT_TRUE(RegisterHotKey(nullptr, 1, MOD_ALT, VK_F4));
  UnregisterHotKey(nullptr, 1);

  // Open again and captured without a mouse move: nothing was grabbed, a white picture.
  PressKey(VK_SNAPSHOT);
  zoom = z.s.app.WaitWindow("TfrmZoom", nullptr, 10s);
  ASSERT_NE(zoom, nullptr);
  // The second opening again reads 8X from the stored factor.
  EXPECT_EQ(SendMessageA(ChildWithText(zoom, "8X"), BM_GETCHECK, 0, 0), BST_CHECKED);
  PressKey(VK_SNAPSHOT);
  ASSERT_TRUE(z.WaitImage(z.Path("pic2.bmp")));
  const Image white = imaging::ReadImageFile(z.Path("pic2.bmp"));
  EXPECT_EQ(white.Width(), img.Width());
  EXPECT_EQ(white.Height(), img.Height());
  int not_white = 0;
  for (int y = 0; y < white.Height(); ++y)
    for (int x = 0; x < white.Width(); ++x) not_white += white.PixelColour(x, y) != imaging::Rgb{255, 255, 255};
  EXPECT_EQ(not_white, 0);
}

TEST(Zoom, InformationShowsOnceUntilDontShowAgain) {
  ZoomSession z(TestName(), 0, false);
  ASSERT_TRUE(z.s.Start());
  HWND main = z.s.WaitStarted();
  ASSERT_NE(main, nullptr);
  auto choose_zoom = [&] {
    HWND combo = GetDlgItem(main, kCaptureMethodId);
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand below.
    SendMessageA(combo, CB_SETCURSEL, kZoomCapture, 0);
    // Posted: the information is modal.
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(kCaptureMethodId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  };
  choose_zoom();
  HWND info = WaitDialog(z.s.app, "Information");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(ChildWithText(info, "If you click on the Zoom Capture Viewer to drag or resize it or to change the level of "
                                "magnification, click on (re-focus) the underlying window if you wish to automatically "
                                "record a captured Web image's URL Link."),
            nullptr);
  HWND dont = ChildWithText(info, "Don't show again");
  ASSERT_NE(dont, nullptr);
  const int dont_id = GetDlgCtrlID(dont);
  ASSERT_TRUE(ClickCheckBox(info, dont_id, true));
  ASSERT_TRUE(ClickControl(info, IDOK));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(info); }));
  // Ticking "Don't show again" writes this line to show1.dat, and the choice of zoom is saved in
  // the settings.
  EXPECT_EQ(TextOf(z.Path("show1.dat")), "Don't show zoom message box again\r\n");
  EXPECT_EQ(settings::ReadSettings(z.folder()).CaptureMode, kZoomCapture);

  // Chosen again: no information.
  ChooseListEntry(main, kCaptureMethodId, 0);
  choose_zoom();
  // No Information dialog within 2 seconds once show1.dat holds the choice.
  EXPECT_EQ(WaitDialog(z.s.app, "Information", 2s), nullptr);
}
