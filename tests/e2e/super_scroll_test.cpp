// The scrolling capture end to end: the stand-in document scrolled, its pages stitched,
// the result equal to the document's picture and no page file or "big.bmp" left behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/file_io.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "imaging/codec.h"
#include "settings/settings_file.h"
#include "standins/scroll_document_picture.h"

using namespace ocelot;
using namespace ocelot::e2e;
using imaging::Image;
using settings::SettingsRecord;

namespace {

// scroll_document.exe of one flavour at a fixed place, once its pane shows the picture.
struct ScrollDocument {
  ScrollDocument(const char* flavour, int document_height, const std::string& closing = "") {
    const bool comparison = std::string(flavour) == "comparison";
    const char* frame_class = comparison ? kScrollFrameComparison : kScrollFramePosition;
    started = process.Start(ProgramFolder() + "\\scroll_document.exe",
                            std::string(flavour) + " 200 150 420 380 " + std::to_string(document_height) + closing);
    if (started) frame = process.WaitWindow(frame_class, nullptr, 10s);
    // The frame exists a moment before its pane.
    if (frame) WaitFor([&] { return (pane = FindWindowExA(frame, nullptr, kScrollDocumentClass, nullptr)) != nullptr; });
    started = started && pane && WaitFor([&] { return IsVisible(frame); }, 10s);
    if (!started) return;
    SetForegroundWindow(frame);
    RECT client{};
    GetClientRect(pane, &client);
    picture_width = client.right - (comparison ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    pane_height = client.bottom;
    // The capture takes the window under the pointer.
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(pane, &middle);
    MoveMouse(middle);
    // Painted: the pane's first row shows on the screen.
    started = WaitFor([&] {
      POINT origin{0, 0};
      ClientToScreen(pane, &origin);
      HDC screen = GetDC(nullptr);
      bool painted = true;
      for (int y : {0, 1, 2}) {
        const auto c = ScrollDocumentColour(5, y);
        painted = painted && GetPixel(screen, origin.x + 5, origin.y + y) == RGB(c.r, c.g, c.b);
      }
      ReleaseDC(nullptr, screen);
      return painted;
    });
  }
  ~ScrollDocument() {
    if (frame && IsWindow(frame)) PostMessageA(frame, WM_CLOSE, 0, 0);
    process.WaitExit(5s);
  }
  OcelotProcess process;
  bool started = false;
  HWND frame = nullptr;
  HWND pane = nullptr;
  int picture_width = 0;
  int pane_height = 0;
};

struct ScrollSession {
  explicit ScrollSession(const std::string& name) : s(name) {
    EXPECT_TRUE(CreateFolders(folder()));
    SettingsRecord r = SettingsRecord::Defaults();
    r.StartMinimized = 1;  // nothing of ours on the screen
    r.OutputMode = 2;      // "Capture Only"
    r.CaptureMode = 12;    // "SuperScroll"
    r.TurnOffSound = 1;
    settings::WriteSettings(folder(), r);
  }
  std::string folder() const { return s.docs.DefaultWorkingFolder(); }
  std::string Path(const std::string& f) const { return folder() + "\\" + f; }
  bool WaitImage(const std::string& name) {
    return WaitFor(
        [&] {
          try {
            return FileExists(Path(name)) && imaging::ReadImageFile(Path(name)).Width() > 0;
          } catch (const std::exception&) {
            return false;
          }
        },
        90s);
  }
  // Files of the working folder matching the pattern.
  int Count(const char* pattern) const {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(Path(pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return 0;
    int n = 0;
    do ++n;
    while (FindNextFileA(find, &data));
    FindClose(find);
    return n;
  }
  OcelotSession s;
};

// Pixels of the image differing from the document's picture from (left, top) on.
int DocumentMismatches(const Image& img, int left, int top) {
  int bad = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const auto want = ScrollDocumentColour(left + x, top + y);
      const auto got = img.PixelColour(x, y);
      if (got.r != want.r || got.g != want.g || got.b != want.b) {
        if (bad == 0) std::printf("first mismatch at (%d,%d)\n", x, y);
        ++bad;
      }
    }
  return bad;
}

constexpr int kDocumentHeight = 900;

}  // namespace

TEST(SuperScroll, ByScrollPosition_WholeDocument_AndAWindowThatDoesNotScrollGivesOnePage) {
  ScrollSession c(TestName());
  ASSERT_TRUE(c.s.Start());
  ASSERT_NE(c.s.WaitStarted(), nullptr);
  int width = 0, pane_height = 0;
  {
    ScrollDocument doc("position", kDocumentHeight);
    ASSERT_TRUE(doc.started);
    width = doc.picture_width;
    pane_height = doc.pane_height;
    PressKey(VK_SNAPSHOT);
    ASSERT_TRUE(c.WaitImage("pic1.bmp"));
  }
  const Image img = imaging::ReadImageFile(c.Path("pic1.bmp"));
  EXPECT_EQ(img.Width(), width);
  EXPECT_EQ(img.Height(), kDocumentHeight);
  EXPECT_EQ(DocumentMismatches(img, 0, 0), 0);
  EXPECT_EQ(c.Count("scr*.bmp"), 0);
  EXPECT_EQ(c.Count("big.bmp"), 0);

  // A document no taller than its pane: one page, the pane as it is.
  {
    ScrollDocument doc("position", pane_height);
    ASSERT_TRUE(doc.started);
    PressKey(VK_SNAPSHOT);
    ASSERT_TRUE(c.WaitImage("pic2.bmp"));
  }
  const Image one = imaging::ReadImageFile(c.Path("pic2.bmp"));
  EXPECT_EQ(one.Height(), pane_height);
  EXPECT_EQ(DocumentMismatches(one, 0, 0), 0);
  EXPECT_EQ(c.Count("scr*.bmp"), 0);
  EXPECT_EQ(c.Count("big.bmp"), 0);
}

TEST(SuperScroll, ByPageComparison_WholeDocumentInsideTheInset) {
  ScrollSession c(TestName());
  ASSERT_TRUE(c.s.Start());
  ASSERT_NE(c.s.WaitStarted(), nullptr);
  int width = 0;
  {
    ScrollDocument doc("comparison", kDocumentHeight);
    ASSERT_TRUE(doc.started);
    width = doc.picture_width;
    PressKey(VK_SNAPSHOT);
    ASSERT_TRUE(c.WaitImage("pic1.bmp"));
  }
  // The page area keeps 3 pixels off every edge of the picture.
  const Image img = imaging::ReadImageFile(c.Path("pic1.bmp"));
  EXPECT_EQ(img.Width(), width - 6);
  EXPECT_EQ(img.Height(), kDocumentHeight - 6);
  EXPECT_EQ(DocumentMismatches(img, 3, 3), 0);
  EXPECT_EQ(c.Count("scr*.bmp"), 0);
  EXPECT_EQ(c.Count("big.bmp"), 0);
}

TEST(SuperScroll, WindowClosedDuringTheCapture_NothingLeftAndTheNextCaptureWorks) {
  ScrollSession c(TestName());
  ASSERT_TRUE(c.s.Start());
  ASSERT_NE(c.s.WaitStarted(), nullptr);
  {
    // Closes at the first page down after the first page was written.
    ScrollDocument doc("position", kDocumentHeight, " 2");
    ASSERT_TRUE(doc.started);
    PressKey(VK_SNAPSHOT);
    ASSERT_TRUE(WaitFor([&] { return c.Count("scr*.bmp") > 0; }, 30s));
    ASSERT_TRUE(doc.process.WaitExit(30s));
    EXPECT_TRUE(WaitFor([&] { return c.Count("scr*.bmp") == 0; }, 30s));
  }
  EXPECT_EQ(c.Count("big.bmp"), 0);
  EXPECT_EQ(c.Count("pic*.bmp"), 0);
  // The hotkeys are back: the next capture runs in full.
  ScrollDocument doc("position", kDocumentHeight);
  ASSERT_TRUE(doc.started);
  PressKey(VK_SNAPSHOT);
  ASSERT_TRUE(c.WaitImage("pic1.bmp"));
  const Image img = imaging::ReadImageFile(c.Path("pic1.bmp"));
  EXPECT_EQ(img.Height(), kDocumentHeight);
  EXPECT_EQ(DocumentMismatches(img, 0, 0), 0);
  EXPECT_EQ(c.Count("scr*.bmp"), 0);
}
