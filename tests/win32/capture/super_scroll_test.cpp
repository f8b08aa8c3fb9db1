#include "capture/super_scroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../e2e/standins/scroll_document_window.h"
#include "capture/super_scroll_rules.h"
#include "capture_fixture.h"
#include "common/file_io.h"
#include "common/scope_exit.h"
#include "imaging/codec.h"
#include "temp_folder.h"
#include "win/wait.h"

namespace ocelot::capture {
namespace {

namespace doc = e2e::scroll_document;

// The stand-in document in this process, where its scroll information can be read (Wine
// gives none of another process's window), under the mouse pointer.
struct LocalDocument {
  // Makes the frame foreground and puts the pointer in the middle of the pane, then pumps so the
  // window paints before a capture starts. If creation fails, frame stays null and pane stays
  // unset, which the tests check.
  explicit LocalDocument(int document_height) {
    doc::g_quit_when_closed = false;
    frame = doc::CreateScrollDocument(GetModuleHandleA(nullptr), false, 200, 150, 420, 380, document_height, 0);
    if (!frame) return;
    pane = FindWindowExA(frame, nullptr, e2e::kScrollDocumentClass, nullptr);
    SetForegroundWindow(frame);
    GetClientRect(pane, &client);
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(pane, &middle);
    SetCursorPos(middle.x, middle.y);
    win::PumpMessages();
  }
  ~LocalDocument() {
    if (frame) DestroyWindow(frame);
  }
  HWND frame = nullptr;
  HWND pane = nullptr;
  RECT client{};
};

// Counts pixels whose colour differs from the document's colour at the same position, so 0 means
// the whole image matches.
int Mismatches(const imaging::Image& img) {
  int bad = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const auto want = e2e::ScrollDocumentColour(x, y);
      const auto got = img.PixelColour(x, y);
      bad += got.r != want.r || got.g != want.g || got.b != want.b;
    }
  return bad;
}

TEST(SuperScrollWindow, ScrollPosition_WholeDocumentInBigBmp_StatusAndTray) {
  TempFolder folder;
  testing::FakeHost host{folder.path()};
  LocalDocument document(900);
  ASSERT_NE(document.pane, nullptr);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  // Reading the scroll info here confirms this document offers the position-based route.
  ASSERT_TRUE(GetScrollInfo(document.pane, SB_VERT, &info));  // the position path, not the pictures'

  ASSERT_TRUE(RunSuperScroll(host, 0));
  const imaging::Image big = imaging::ReadImageFile(ScrollResultFileName(folder.path()));
  // The width is the pane's client width and the height the full document height of 900.
  EXPECT_EQ(big.Width(), document.client.right);
  EXPECT_EQ(big.Height(), 900);
  EXPECT_EQ(Mismatches(big), 0);
  // No page file is left in the folder once the pages are combined.
  EXPECT_FALSE(FileExists(ScrollPageFileName(folder.path(), 1)));
  EXPECT_EQ(host.status_texts, (std::vector<std::string>{"Combining images...", "Done"}));
  EXPECT_FALSE(host.tray_ignored);  // clicks are heard again
  // Left at the last page.
  EXPECT_EQ(GetScrollPos(document.pane, SB_VERT), 900 - document.client.bottom);
}

TEST(SuperScrollWindow, DoesNotScroll_OnePageWithoutStitching) {
  TempFolder folder;
  testing::FakeHost host{folder.path()};
  LocalDocument probe(100);
  ASSERT_NE(probe.pane, nullptr);
  // A throwaway document measures the pane's client height, and the second document takes that as
  // its height so it fits exactly one page. The frame is nulled so the destructor does not destroy
  // it a second time.
  const int pane_height = probe.client.bottom;
  DestroyWindow(probe.frame);
  probe.frame = nullptr;
  LocalDocument document(pane_height);
  ASSERT_NE(document.pane, nullptr);

  ASSERT_TRUE(RunSuperScroll(host, 0));
  const imaging::Image big = imaging::ReadImageFile(ScrollResultFileName(folder.path()));
  EXPECT_EQ(big.Height(), pane_height);
  EXPECT_EQ(Mismatches(big), 0);
  EXPECT_TRUE(host.status_texts.empty());  // no "Combining images..."
}

}  // namespace
}  // namespace ocelot::capture
